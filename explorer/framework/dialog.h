#pragma once
// Dialogs laid out from templates in dialog units, converted with the dialog font's metrics.
// OnCreate comes when the window is made, before its controls; OnInitDialog after them.
// OK (id 1) and Cancel (id 2, also the Escape key and the close box) reach OnOK and OnCancel.
#include <QFont>
#include <QRect>
#include <string>

#include "framework/resources.h"
#include "framework/window.h"

class QDialog;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog modally; answers the code given to EndDialog (-1 when it cannot be built).
    virtual int DoModal();
    // Builds the dialog modelessly; it is shown when the template is visible or by ShowWindow.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Dialog units to pixels with this dialog's font.
    QRect MapDialogRect(const QRect& units) const;
    QDialog* Dialog() const;

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Build();

    UINT m_templateId;
    CWnd* m_parentWnd;
    bool m_modal = false;
    int m_result = IDCANCEL;
    int m_baseX = 6;
    int m_baseY = 13;
};

namespace fw {

// The font of a template: its face where the system has it, else a similar face.
QFont DialogFont(const std::string& face, int pointSize);
// The dialog base units (average character width and height) of a font.
QSize DialogBaseUnits(const QFont& font);

}  // namespace fw

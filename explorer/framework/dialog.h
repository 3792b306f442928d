#pragma once
// Dialogs laid out from templates in dialog units, converted with the dialog font's metrics.
// OnCreate comes when the window is made, before its controls; OnInitDialog after them.
// The Escape key and the close box give the command id 2, the Enter key the default button's
// id (1 when there is none). Ids 1 and 2 reach OnOK and OnCancel unless the dialog maps them
// to handlers of its own.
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
    // A dialog that OnInitDialog ends is never shown.
    virtual int DoModal();
    // Builds the dialog modelessly; it is shown when the template is visible or by ShowWindow.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Dialog units to pixels with this dialog's font.
    QRect MapDialogRect(const QRect& units) const;
    QDialog* Dialog() const;

    bool OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui) override;

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    // The window from the template: OnCreate (-1 fails it), then the controls.
    bool Build();

    UINT m_templateId;
    CWnd* m_parentWnd;
    bool m_modal = false;
    bool m_ended = false;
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

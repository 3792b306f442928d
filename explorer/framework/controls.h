#pragma once
// Child controls: static texts and buttons. A button reports a click to its parent window as
// WM_COMMAND with its id and BN_CLICKED.
#include <QRect>
#include <string>

#include "framework/resources.h"
#include "framework/window.h"

class CStatic : public CWnd {
public:
    // Created at run time, a control keeps the system's font; from a template, the dialog's.
    BOOL Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent,
                UINT id = 0xFFFF);
    std::string GetWindowText() const override;
    void SetWindowText(const std::string& text) override;
};

class CButton : public CWnd {
public:
    // BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON,
    // BS_AUTORADIOBUTTON. The plain check box and radio button keep their mark until SetCheck.
    BOOL Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    std::string GetWindowText() const override;
    void SetWindowText(const std::string& text) override;
    UINT GetButtonStyle() const { return m_style & BS_TYPEMASK; }

private:
    UINT m_style = 0;
};

// A progress bar: a position within a range, advanced by steps, or a running marquee.
class CProgressCtrl : public CWnd {
public:
    BOOL Create(UINT style, const QRect& rect, CWnd* parent, UINT id);
    void SetRange(int low, int high);
    void GetRange(int& low, int& high) const;
    void SetPos(int position);
    int GetPos() const;
    void SetStep(int step) { m_step = step; }
    void StepIt();
    // The bar runs continuously while on.
    void SetMarquee(bool on);

private:
    int m_low = 0;
    int m_high = 100;
    int m_step = 10;
    bool m_marquee = false;
};

namespace fw {

// Creates the control of a dialog template at rect (pixels) in parent; null for a kind that
// the framework does not build.
CWnd* CreateTemplateControl(const DialogControl& control, const QRect& rect, CWnd* parent);

}  // namespace fw

#pragma once
// Child controls. Each reports what the user does to it to its parent window: a button's click
// as WM_COMMAND with its id and BN_CLICKED, the other notifications as WM_COMMAND with their
// code (EN_CHANGE, CBN_SELCHANGE, LBN_SELCHANGE) or as WM_NOTIFY (NM_CLICK, TVN_SELCHANGED).
// Created at run time, a control keeps the system's font; from a template, the dialog's.
// Texts are the program's bytes; a text the user did not change reads back as the same bytes.
#include <QRect>
#include <string>

#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/list_box.h"
#include "framework/resources.h"
#include "framework/tree_ctrl.h"
#include "framework/window.h"

// A text label: SS_LEFT, SS_CENTER or SS_RIGHT, with a frame for WS_BORDER or SS_SUNKEN; "&"
// marks a mnemonic unless SS_NOPREFIX.
class CStatic : public CWnd {
public:
    BOOL Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent,
                UINT id = 0xFFFF);
    std::string GetWindowText() const override { return m_text; }
    void SetWindowText(const std::string& text) override;

private:
    std::string m_text;
    UINT m_style = 0;
};

// BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON,
// BS_AUTORADIOBUTTON. The plain check box and radio button keep their mark until SetCheck; a
// click on an automatic radio button checks it and unchecks the automatic radio buttons of its
// group (the controls from one with WS_GROUP up to the next).
class CButton : public CWnd {
public:
    BOOL Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    std::string GetWindowText() const override { return m_text; }
    void SetWindowText(const std::string& text) override;
    UINT GetButtonStyle() const { return m_style & BS_TYPEMASK; }

protected:
    LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnClicked();

    std::string m_text;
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
// the framework does not build (a list view). A combo box takes its own height; rect's height
// is that of its dropped list.
CWnd* CreateTemplateControl(const DialogControl& control, const QRect& rect, CWnd* parent);

// The control with the id in window, as the control class it was created as; null when there
// is none or it is of another class.
template <typename Control>
Control* BoundControl(const CWnd* window, UINT id) {
    return window ? dynamic_cast<Control*>(window->GetDlgItem(id)) : nullptr;
}

}  // namespace fw

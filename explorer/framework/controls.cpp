/*
 * Builds the simple child controls (label, button, progress bar) on Qt widgets, and makes template
 * controls of every kind through one factory. Each Create needs a parent with a client widget; it
 * builds the widget, hands geometry and style to PlaceControl, sets the id and attaches the
 * widget. Buttons route Qt's clicked signal through OnClicked, which keeps the Windows check rules
 * before sending BN_CLICKED. Template controls are Owned subclasses that delete themselves in
 * PostNcDestroy.
 */
#include "framework/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "framework/control_support.h"
#include "framework/text_codec.h"

namespace {

// Windows created by the framework for a template or by code; they go with their widget.
template <typename Control>
class Owned : public Control {
protected:
    // Frees the object once its window is gone, so callers of MakeOwned never delete it.
    void PostNcDestroy() override { delete this; }
};

template <typename Control, typename... Args>
CWnd* MakeOwned(const Args&... args) {
    auto* control = new Owned<Control>;
    // A failed Create leaves no window to trigger PostNcDestroy, so the object is deleted here and
    // null answered.
    if (control->Create(args...)) return control;
    delete control;
    return nullptr;
}

// A label shows "&" as a mnemonic mark unless the style says otherwise.
QString LabelText(const std::string& text, UINT style) {
    QString shown = fw::FromAnsi(text);
    if (!(style & SS_NOPREFIX)) {
        // Doubled marks become a literal '&': they are parked as character 1, single marks
        // removed, then restored. Example: "Save && &Quit" shows "Save & Quit".
        shown.replace(QLatin1String("&&"), QString(QChar(0x1)));
        shown.remove(QLatin1Char('&'));
        shown.replace(QChar(0x1), QLatin1Char('&'));
    }
    return shown;
}

Qt::Alignment LabelAlignment(UINT style) {
    switch (style & SS_TYPEMASK) {
    // Every style is top-aligned; only the horizontal placement follows SS_TYPEMASK.
    case SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

BOOL CStatic::Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent,
                     UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* label = new QLabel(parent->ClientWidget());
    label->setFont(QApplication::font());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(LabelAlignment(style));
    // SS_SUNKEN takes precedence over WS_BORDER when both are set.
    if (style & SS_SUNKEN) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    } else if (style & WS_BORDER) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    m_style = style;
    // The raw text is kept because the label shows it with mnemonic marks removed.
    m_text = text;
    label->setText(LabelText(text, style));
    fw::PlaceControl(label, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(label);
    return TRUE;
}

void CStatic::SetWindowText(const std::string& text) {
    m_text = text;
    if (auto* label = static_cast<QLabel*>(GetWidget())) label->setText(LabelText(text, m_style));
}

BOOL CButton::Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent,
                     UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    QWidget* holder = parent->ClientWidget();
    m_style = style;
    QAbstractButton* button = nullptr;
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        button = new QCheckBox(holder);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new QRadioButton(holder);
        // With Qt's exclusivity off, a plain BS_RADIOBUTTON never unchecks its siblings; only
        // BS_AUTORADIOBUTTON does so, in OnClicked.
        button->setAutoExclusive(false);  // the group decides, see OnClicked
        break;
    default: {
        auto* push = new QPushButton(holder);
        // Only BS_DEFPUSHBUTTON is the default; autoDefault off keeps Qt from making a focused
        // push button the default.
        push->setAutoDefault(false);
        push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    button->setFont(QApplication::font());
    m_text = text;
    button->setText(fw::FromAnsi(text));
    fw::PlaceControl(button, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(button);
    // clicked comes from user clicks, not from setChecked, so checks set by the program send no
    // BN_CLICKED.
    QObject::connect(button, &QAbstractButton::clicked, button, [this](bool) { OnClicked(); });
    return TRUE;
}

void CButton::OnClicked() {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    switch (m_style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_RADIOBUTTON: {
        // The plain styles leave the mark to the program: undo Qt's own toggle.
        QSignalBlocker block(button);
        // Qt toggled the mark before clicked; toggling back with signals blocked leaves the mark
        // as it was.
        button->setChecked(!button->isChecked());
        break;
    }
    case BS_AUTORADIOBUTTON:
        // Checks this button and unchecks the other BS_AUTORADIOBUTTON members of its group; group
        // members of other styles are left alone.
        SetCheck(BST_CHECKED);
        for (QWidget* member : fw::ControlGroup(button)) {
            auto* other = dynamic_cast<CButton*>(CWnd::FromWidget(member));
            if (other && other != this && other->GetButtonStyle() == BS_AUTORADIOBUTTON) {
                other->SetCheck(BST_UNCHECKED);
            }
        }
        break;
    default:
        break;
    }
    fw::NotifyParent(this, BN_CLICKED);
}

int CButton::GetCheck() const {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    // Push buttons are not checkable, so the call does nothing for them.
    if (!button || !button->isCheckable()) return;
    QSignalBlocker block(button);
    button->setChecked(check == BST_CHECKED);
}

void CButton::SetWindowText(const std::string& text) {
    m_text = text;
    if (auto* button = static_cast<QAbstractButton*>(GetWidget())) button->setText(fw::FromAnsi(text));
}

LRESULT CButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return GetCheck();
    case BM_SETCHECK:
        // wParam carries the BST_ value that SetCheck takes.
        SetCheck(static_cast<int>(wParam));
        return 0;
    default:
        return CWnd::OnWndMsg(message, wParam, lParam);
    }
}

BOOL CProgressCtrl::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* bar = new QProgressBar(parent->ClientWidget());
    bar->setTextVisible(false);
    // The range comes from m_low and m_high, so a SetRange made before Create applies here.
    bar->setRange(m_low, m_high);
    bar->setValue(m_low);
    fw::PlaceControl(bar, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(bar);
    return TRUE;
}

void CProgressCtrl::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    // In marquee mode only the stored range changes; SetMarquee(false) applies it later.
    if (bar && !m_marquee) bar->setRange(low, high);
}

void CProgressCtrl::GetRange(int& low, int& high) const {
    low = m_low;
    high = m_high;
}

void CProgressCtrl::SetPos(int position) {
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    // Clamped between the smaller and the larger bound, whichever order SetRange was given them.
    if (bar && !m_marquee) bar->setValue(std::clamp(position, std::min(m_low, m_high), std::max(m_low, m_high)));
}

int CProgressCtrl::GetPos() const {
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    // A marquee bar has range 0..0, so the stored low bound is answered instead of its value.
    return bar && !m_marquee ? bar->value() : m_low;
}

void CProgressCtrl::StepIt() {
    int position = GetPos() + m_step;
    // Wraps past the top by the overshoot. Example: range 0..100, step 10, position 95: 105
    // becomes 0 + 5 = 5.
    if (position > m_high) position = m_low + (position - m_high);  // the bar wraps around
    SetPos(position);
}

void CProgressCtrl::SetMarquee(bool on) {
    m_marquee = on;
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    if (!bar) return;
    // Leaving marquee mode puts back the range stored by SetRange.
    if (on) {
        bar->setRange(0, 0);  // Qt's busy indicator
    } else {
        bar->setRange(m_low, m_high);
    }
}

namespace fw {

CWnd* CreateTemplateControl(const DialogControl& control, const QRect& rect, CWnd* parent) {
    // The hidden flag decides WS_VISIBLE, whatever the template's style says.
    UINT style = control.hidden ? control.style & ~WS_VISIBLE : control.style | WS_VISIBLE;
    CWnd* made = nullptr;
    switch (control.kind) {
    case ControlKind::Static:
        made = MakeOwned<CStatic>(control.text, style, rect, parent, control.id);
        break;
    case ControlKind::Button:
        made = MakeOwned<CButton>(control.text, style, rect, parent, control.id);
        break;
    case ControlKind::Progress:
        made = MakeOwned<CProgressCtrl>(style, rect, parent, control.id);
        break;
    case ControlKind::Edit:
        made = MakeOwned<CEdit>(style, rect, parent, control.id);
        break;
    case ControlKind::ComboBox:
        made = MakeOwned<CComboBox>(style, rect, parent, control.id);
        break;
    case ControlKind::ListBox:
        made = MakeOwned<CListBox>(style, rect, parent, control.id);
        break;
    case ControlKind::TreeView:
        made = MakeOwned<CTreeCtrl>(style, rect, parent, control.id);
        break;
    case ControlKind::ListView:
        // List views are not made from templates; the caller gets null, as for a failed Create.
        return nullptr;
    }
    if (!made) return nullptr;
    // Template controls take the parent's font instead of the application font set in Create.
    made->GetWidget()->setFont(parent->ClientWidget()->font());
    // Only edits take their initial text here; labels and buttons got theirs through Create.
    if (control.kind == ControlKind::Edit && !control.text.empty()) made->SetWindowText(control.text);
    // The new font changes the closed height, so the combo box fits itself to it again.
    if (auto* combo = dynamic_cast<CComboBox*>(made)) combo->FitToFont();
    return made;
}

}  // namespace fw

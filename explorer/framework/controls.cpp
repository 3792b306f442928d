#include "framework/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "framework/text_codec.h"

namespace {

// Windows created by the framework for a template or by code; they go with their widget.
template <typename Control>
class Owned : public Control {
protected:
    void PostNcDestroy() override { delete this; }
};

template <typename Control, typename... Args>
CWnd* MakeOwned(const Args&... args) {
    auto* control = new Owned<Control>;
    if (control->Create(args...)) return control;
    delete control;
    return nullptr;
}

QWidget* Place(QWidget* widget, const QRect& rect, UINT style) {
    widget->setGeometry(rect);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return widget;
}

// A label shows "&" as a mnemonic mark unless the style says otherwise.
QString LabelText(const std::string& text, UINT style) {
    QString shown = fw::FromAnsi(text);
    if (!(style & SS_NOPREFIX)) {
        shown.replace(QLatin1String("&&"), QString(QChar(0x1)));
        shown.remove(QLatin1Char('&'));
        shown.replace(QChar(0x1), QLatin1Char('&'));
    }
    return shown;
}

}  // namespace

BOOL CStatic::Create(const std::string& text, UINT style, const QRect& rect, CWnd* parent,
                     UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* label = new QLabel(parent->ClientWidget());
    label->setFont(QApplication::font());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty("textStyle", style);
    label->setText(LabelText(text, style));
    Place(label, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(label);
    return TRUE;
}

std::string CStatic::GetWindowText() const {
    auto* label = static_cast<QLabel*>(GetWidget());
    return label ? fw::ToAnsi(label->text()) : std::string();
}

void CStatic::SetWindowText(const std::string& text) {
    auto* label = static_cast<QLabel*>(GetWidget());
    if (label) label->setText(LabelText(text, label->property("textStyle").toUInt()));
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
        button->setAutoExclusive((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON);
        break;
    default: {
        auto* push = new QPushButton(holder);
        push->setAutoDefault(false);
        push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    button->setFont(QApplication::font());
    button->setText(fw::FromAnsi(text));
    Place(button, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(button);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button](bool) {
        UINT kind = m_style & BS_TYPEMASK;
        if (kind == BS_CHECKBOX || kind == BS_RADIOBUTTON) {
            // The plain styles leave the mark to the program: undo Qt's own toggle.
            QSignalBlocker block(button);
            button->setChecked(!button->isChecked());
        }
        if (CWnd* owner = CWnd::FromWidgetOrAncestor(button->parentWidget())) {
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                               reinterpret_cast<LPARAM>(this));
        }
    });
    return TRUE;
}

int CButton::GetCheck() const {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    if (!button || !button->isCheckable()) return;
    QSignalBlocker block(button);
    button->setChecked(check == BST_CHECKED);
}

std::string CButton::GetWindowText() const {
    auto* button = static_cast<QAbstractButton*>(GetWidget());
    return button ? fw::ToAnsi(button->text()) : std::string();
}

void CButton::SetWindowText(const std::string& text) {
    if (auto* button = static_cast<QAbstractButton*>(GetWidget())) button->setText(fw::FromAnsi(text));
}

BOOL CProgressCtrl::Create(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->ClientWidget()) return FALSE;
    auto* bar = new QProgressBar(parent->ClientWidget());
    bar->setTextVisible(false);
    bar->setRange(m_low, m_high);
    bar->setValue(m_low);
    Place(bar, rect, style);
    SetDlgCtrlID(id);
    AttachWidget(bar);
    return TRUE;
}

void CProgressCtrl::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    if (bar && !m_marquee) bar->setRange(low, high);
}

void CProgressCtrl::GetRange(int& low, int& high) const {
    low = m_low;
    high = m_high;
}

void CProgressCtrl::SetPos(int position) {
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    if (bar && !m_marquee) bar->setValue(std::clamp(position, std::min(m_low, m_high), std::max(m_low, m_high)));
}

int CProgressCtrl::GetPos() const {
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    return bar && !m_marquee ? bar->value() : m_low;
}

void CProgressCtrl::StepIt() {
    int position = GetPos() + m_step;
    if (position > m_high) position = m_low + (position - m_high);  // the bar wraps around
    SetPos(position);
}

void CProgressCtrl::SetMarquee(bool on) {
    m_marquee = on;
    auto* bar = static_cast<QProgressBar*>(GetWidget());
    if (!bar) return;
    if (on) {
        bar->setRange(0, 0);  // Qt's busy indicator
    } else {
        bar->setRange(m_low, m_high);
    }
}

namespace fw {

CWnd* CreateTemplateControl(const DialogControl& control, const QRect& rect, CWnd* parent) {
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
    default:
        return nullptr;
    }
    if (made) made->GetWidget()->setFont(parent->ClientWidget()->font());
    return made;
}

}  // namespace fw

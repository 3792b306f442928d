/*
 * Stores per-control data as Qt dynamic properties on the widget: the creation style, a group id
 * and a typed-text limit. A group id is the address of the widget carrying WS_GROUP. A control
 * without WS_GROUP inherits the group of the nearest earlier sibling that has one, so creation
 * order defines groups. Notifications go to the CWnd found from the control's parent widget
 * upward.
 */
#include "framework/control_support.h"

#include <QLineEdit>
#include <algorithm>
#include <QVariant>
#include <QWidget>

#include "framework/window.h"

namespace fw {
namespace {

constexpr char kStyleProperty[] = "controlStyle";
constexpr char kGroupProperty[] = "controlGroup";

// The group of the nearest control created before widget in the same parent, or 0.
quintptr PreviousGroup(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return 0;
    const QObjectList& siblings = parent->children();
    // Walks the siblings backwards from widget, as children() keeps creation order. Example: label
    // with WS_GROUP, then two radios: both radios take the label's group.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) - 1; i >= 0; --i) {
        QVariant group = siblings[i]->property(kGroupProperty);
        if (group.isValid()) return group.value<quintptr>();
    }
    return 0;
}

constexpr char kLimitProperty[] = "textLimit";

int TextLimit(const QLineEdit* line) {
    QVariant limit = line->property(kLimitProperty);
    // A line never given a limit counts as unlimited.
    return limit.isValid() ? limit.toInt() : kMaxTextLength;
}

// Qt's limit cuts every text short, the program's too; so it follows the text: the limit, or
// the text's length when that is longer.
void FitLimit(QLineEdit* line, qsizetype length) {
    line->setMaxLength(static_cast<int>(std::max<qsizetype>(TextLimit(line), length)));
}

}  // namespace

void LimitTextLength(QLineEdit* line, int maxChars) {
    if (!line) return;
    // The textChanged connection is made only the first time a limit is set, so repeated calls do
    // not stack handlers.
    const bool first = !line->property(kLimitProperty).isValid();
    line->setProperty(kLimitProperty, maxChars <= 0 ? kMaxTextLength : maxChars);
    // Example: limit 10 with 15 characters present makes Qt's maximum 15; as the user deletes down
    // to 12 it follows to 12, and below 10 it stays 10.
    FitLimit(line, line->text().size());
    if (first) {
        QObject::connect(line, &QLineEdit::textChanged, line,
                         [line](const QString& text) { FitLimit(line, text.size()); });
    }
}

void SetLineText(QLineEdit* line, const QString& text) {
    if (!line) return;
    // Raising the maximum first keeps setText from cutting the program's text.
    FitLimit(line, text.size());
    line->setText(text);
}

QWidget* PlaceControl(QWidget* widget, const QRect& rect, UINT style) {
    widget->setGeometry(rect);
    widget->setProperty(kStyleProperty, style);
    // PreviousGroup answers 0 when no earlier sibling has a group, so such controls share group 0.
    quintptr group = (style & WS_GROUP) ? reinterpret_cast<quintptr>(widget) : PreviousGroup(widget);
    widget->setProperty(kGroupProperty, QVariant::fromValue(group));
    widget->setEnabled((style & WS_DISABLED) == 0);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return widget;
}

UINT ControlStyle(const QWidget* widget) {
    return widget ? widget->property(kStyleProperty).toUInt() : 0;
}

std::vector<QWidget*> ControlGroup(const QWidget* widget) {
    std::vector<QWidget*> members;
    if (!widget || !widget->parentWidget()) return members;
    const QVariant group = widget->property(kGroupProperty);
    for (QObject* sibling : widget->parentWidget()->children()) {
        // Members are siblings with an equal group value, in the parent's children order.
        if (sibling->isWidgetType() && sibling->property(kGroupProperty) == group) {
            members.push_back(static_cast<QWidget*>(sibling));
        }
    }
    return members;
}

CWnd* NotifiedWindow(const CWnd* control) {
    QWidget* widget = control ? control->GetWidget() : nullptr;
    // Starts at the parent widget, so the control is never its own notified window.
    return widget ? CWnd::FromWidgetOrAncestor(widget->parentWidget()) : nullptr;
}

void NotifyParent(CWnd* control, UINT code) {
    if (CWnd* parent = NotifiedWindow(control)) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), code),
                            reinterpret_cast<LPARAM>(control));
    }
}

LRESULT NotifyParent(CWnd* control, NMHDR& header) {
    header.hwndFrom = control;
    header.idFrom = control->GetDlgCtrlID();
    CWnd* parent = NotifiedWindow(control);
    // The header goes by address, so the parent's handler reads the sender and id filled in above.
    return parent ? parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header))
                  : 0;
}

}  // namespace fw

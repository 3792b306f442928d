#pragma once
// What every child control shares: its place and state from its style, its place in a group
// of controls, and the notifications it sends its parent window.
#include <QRect>
#include <vector>

#include "framework/win_types.h"

class CWnd;
class QLineEdit;
class QString;
class QWidget;

namespace fw {

// Sets the widget's geometry, and its visibility and enabled state from WS_VISIBLE and
// WS_DISABLED; records the style and the group the control starts (WS_GROUP) or joins (that of
// the control created before it in the same parent).
QWidget* PlaceControl(QWidget* widget, const QRect& rect, UINT style);
// The style a control was created with.
UINT ControlStyle(const QWidget* widget);
// The controls of widget's group, in creation order, widget included.
std::vector<QWidget*> ControlGroup(const QWidget* widget);

// The most characters the user may type into a line (0: as many as it takes). The program's
// texts stay whole: the line takes them at any length, and the user may only shorten one that
// is longer than the limit.
void LimitTextLength(QLineEdit* line, int maxChars);
// Puts the program's text into the line, whatever its limit.
void SetLineText(QLineEdit* line, const QString& text);
constexpr int kMaxTextLength = 0x7FFFFFFE;

// The window that takes the control's notifications: that of its parent widget.
CWnd* NotifiedWindow(const CWnd* control);
// WM_COMMAND with the control's id and code, the control as lParam.
void NotifyParent(CWnd* control, UINT code);
// WM_NOTIFY with the header's sender and id filled in; answers the parent's result (0 when
// there is no parent).
LRESULT NotifyParent(CWnd* control, NMHDR& header);

}  // namespace fw

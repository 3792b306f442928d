#pragma once
// Laying out windows that are not shown yet. Qt lays a window out when it is first shown;
// panes that measure themselves before that (the start-up reads its pane sizes and builds its
// columns before the main window appears) would measure sizes the user never sees.
class QWidget;

namespace fw {

// Lays the window out at its present size, as showing it would: its layouts place the
// widgets, and each widget hears of its new size, parents before children.
void LayOutHiddenWindow(QWidget* window);

// Tells the widget and every widget below it that would be shown with it of a size given
// while they were hidden.
void DeliverPendingSizes(QWidget* widget);

}  // namespace fw

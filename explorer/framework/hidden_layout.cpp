/*
 * Lays out a window and delivers its pending resize events before its first show, so its widgets
 * report final sizes early. LayOutHiddenWindow polishes the window, then DeliverPendingSizes walks
 * the widget tree from the top down.
 */
#include "framework/hidden_layout.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QWidget>

namespace fw {

void LayOutHiddenWindow(QWidget* window) {
    if (!window || window->isVisible()) return;
    window->ensurePolished();
    DeliverPendingSizes(window);
}

void DeliverPendingSizes(QWidget* widget) {
    if (QLayout* layout = widget->layout()) layout->activate();
    // Clearing the flag first keeps Qt from sending the same resize again when the widget is
    // shown.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
    }
    for (QObject* child : widget->children()) {
        auto* below = qobject_cast<QWidget*>(child);
        if (below && !below->isWindow() && below->isVisibleTo(widget)) DeliverPendingSizes(below);
    }
}

}  // namespace fw

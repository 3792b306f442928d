/*
 * Turns a widget's updates off for a guard's lifetime; only a guard that found them on turns them
 * back on.
 */
#include "framework/paint_once.h"

#include <QWidget>

namespace fw {

PaintOnce::PaintOnce(QWidget* widget) : m_widget(widget), m_repaint(widget->updatesEnabled()) {
    widget->setUpdatesEnabled(false);
}

PaintOnce::~PaintOnce() {
    if (m_repaint) m_widget->setUpdatesEnabled(true);
}

}  // namespace fw

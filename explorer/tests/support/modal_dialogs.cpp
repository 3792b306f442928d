/*
 * Answers modal dialogs in the order a test queued them. An application-wide event filter catches
 * each modal QDialog as it shows and runs the next queued action on it once the dialog's event
 * loop is running. A dialog with no queued action fails the test and is closed, and any actions
 * still queued at destruction fail it too.
 */
#include "modal_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "framework/window.h"

ModalDialogs::ModalDialogs() { qApp->installEventFilter(this); }

ModalDialogs::~ModalDialogs() {
    qApp->removeEventFilter(this);
    EXPECT_TRUE(m_actions.empty()) << m_actions.size() << " dialog(s) expected were never shown";
}

void ModalDialogs::Then(Action action) { m_actions.push_back(std::move(action)); }

bool ModalDialogs::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Returning false lets every event go on to its target, so the filter only watches.
    if (!dialog || event->type() != QEvent::Show || !dialog->isModal()) return false;
    ++m_shown;
    Action action;
    if (m_actions.empty()) {
        ADD_FAILURE() << "a dialog showed that the test did not expect: "
                      << dialog->windowTitle().toStdString();
        action = [](CWnd* shown) { shown->GetWidget()->close(); };
    } else {
        action = std::move(m_actions.front());
        m_actions.pop_front();
    }
    // The action runs from the dialog's own event loop; a dialog gone before it is left alone.
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [guard, action] {
        if (CWnd* window = guard ? CWnd::FromWidget(guard) : nullptr) action(window);
    });
    return false;
}

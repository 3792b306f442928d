#pragma once
// Modal dialogs of a benchmark answered as a user answers them: once a modal dialog shows, a
// function given by the benchmark ends it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "framework/window.h"

// Ends every modal dialog that shows while it lives: once the dialog runs, end is done to it.
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(std::function<void(QDialog*)> end) : m_end(std::move(end)) {
        qApp->installEventFilter(this);
    }
    ~DialogAnswer() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || !dialog->isModal()) return false;
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [this, guard] {
            if (guard) m_end(guard);
        });
        return false;
    }

private:
    std::function<void(QDialog*)> m_end;
};

// A click on the dialog's button id; a dialog without it is rejected.
inline std::function<void(QDialog*)> Click(UINT id) {
    return [id](QDialog* dialog) {
        CWnd* window = CWnd::FromWidget(dialog);
        CWnd* button = window ? window->GetDlgItem(id) : nullptr;
        if (auto* widget = button ? qobject_cast<QAbstractButton*>(button->GetWidget()) : nullptr) {
            widget->click();
        } else {
            dialog->reject();
        }
    };
}

#pragma once
// Acts on the modal dialogs that a test runs: each dialog that shows while a ModalDialogs
// lives gets the next action queued, once the dialog runs modally. A dialog that shows when no
// action is left fails the test and is closed by its close box; actions still queued when the
// ModalDialogs goes fail the test too.
#include <QObject>
#include <deque>
#include <functional>

class CWnd;
class QWidget;

class ModalDialogs : public QObject {
public:
    // dialog is the dialog's window object, its widget dialog->GetWidget().
    using Action = std::function<void(CWnd* dialog)>;

    ModalDialogs();
    ~ModalDialogs() override;

    void Then(Action action);
    // The dialogs shown so far.
    int Shown() const { return m_shown; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<Action> m_actions;
    int m_shown = 0;
};

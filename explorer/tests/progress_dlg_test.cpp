/*
 * Tests the progress window that a DialogProgress creates and owns. Each test builds a progress
 * over the main frame, reaches its ProgressDlg through the progress's dialog member, drives it
 * with setters, Show, ShowBusy and Pump, and then checks the window's texts, bars, buttons, paints
 * and cancel flag. Show reveals the cancel button. Pump handles the events that are waiting and
 * repaints only when something changed. The window is destroyed together with its progress.
 */
#include "dialogs/progress_dlg.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>

#include "framework/controls.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "res/resource.h"

namespace {

class ProgressDlgTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // The frame is made before any progress, because each DialogProgress takes it as the
        // parent of its window.
        frame = CreateMainFrame();
    }

    // Null when the progress holds another kind of window; the first test asserts against that.
    static ProgressDlg* Window(DualProgressCallback& progress) {
        return dynamic_cast<ProgressDlg*>(progress.dialog.get());
    }
    static std::string Text(ProgressDlg* window, UINT id) { return window->GetDlgItem(id)->GetWindowText(); }
    // Visibility is judged relative to the dialog, so a control's own shown or hidden state counts
    // even while the dialog itself is not on screen.
    static bool Shown(ProgressDlg* window, UINT id) { return window->GetDlgItem(id)->GetWidget()->isVisibleTo(window->GetWidget()); }
    static QProgressBar* Bar(ProgressDlg* window, UINT id) {
        return static_cast<QProgressBar*>(window->GetDlgItem(id)->GetWidget());
    }

    CMainFrame* frame = nullptr;
};

TEST_F(ProgressDlgTest, WindowShowsTheTemplateAndFollowsTheProgress) {
    DialogProgress progress(frame);
    ProgressDlg* window = Window(progress);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(window->GetWidget()->parentWidget(), frame->GetWidget());
    EXPECT_EQ(window->GetWindowText(), "Voortgang");
    EXPECT_EQ(Text(window, IDC_PROGRESS_TASK), "Voortgang");
    EXPECT_EQ(Text(window, IDC_PROGRESS_STEP_LABEL), "% gedaan");
    EXPECT_EQ(Text(window, IDC_PROGRESS_TOTAL_LABEL), "Totaal (1/1)");
    EXPECT_FALSE(Shown(window, IDOK));
    EXPECT_FALSE(Shown(window, IDCANCEL));

    progress.SetTitle("Toevoegen");
    progress.SetText("rapport.pdf");
    // A format written as "%d%%" shows as "1% gedaan". With a size of 1000 over the range 0..100,
    // one step is 10 bytes, and the single Progress(370) call moves the bar one step, to 1, not to
    // 37.
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    progress.SetSize(1000);
    progress.Progress(370);
    // The total starts at 0 of 5; the one StepTotal makes it "Toevoegen (1/5):" with the bar at 1.
    progress.SetTotalFormat("Toevoegen (%d/%d):", 0, 5);
    progress.StepTotal();
    progress.Show();
    EXPECT_EQ(window->GetWindowText(), "Toevoegen");
    EXPECT_EQ(Text(window, IDC_PROGRESS_TASK), "rapport.pdf");
    EXPECT_EQ(Text(window, IDC_PROGRESS_STEP_LABEL), "1% gedaan");
    EXPECT_EQ(Bar(window, IDC_PROGRESS_STEP)->value(), 1);
    EXPECT_EQ(Text(window, IDC_PROGRESS_TOTAL_LABEL), "Toevoegen (1/5):");
    EXPECT_EQ(Bar(window, IDC_PROGRESS_TOTAL)->value(), 1);
    // The cancel button is hidden when the window is made and appears only after Show.
    EXPECT_TRUE(Shown(window, IDCANCEL));
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // The filter counts Paint events and returns false, so the widget still paints as usual.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// Repaints a moment apart are one, unless the window shows something new: the texts that work
// sets right after it made the window reach the screen at once.
TEST_F(ProgressDlgTest, ARepaintWithinAFrameIsSkippedUnlessSomethingChanged) {
    DialogProgress progress(frame);
    PaintCounter counter(Window(progress)->GetWidget());
    // A pump straight after creation must not paint: nothing has changed since the window was
    // first painted.
    progress.Pump();
    EXPECT_EQ(counter.paints, 0) << "nothing new since the window was painted";
    progress.SetText("Wegschrijven NUV");
    progress.Pump();
    EXPECT_GT(counter.paints, 0);
}

TEST_F(ProgressDlgTest, CancelSetsTheFlagAndTheWindowStays) {
    DialogProgress progress(frame);
    ProgressDlg* window = Window(progress);
    progress.Show();
    QTest::keyClick(window->GetWidget(), Qt::Key_Escape);
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(window->IsWindowVisible());
    progress.SetTotalFormat("Toevoegen (%d/%d):", 0, 2);
    // Setting a new total format clears an earlier cancel, so the mouse click below is seen on its
    // own.
    EXPECT_FALSE(progress.IsCancelled());
    window->GetDlgItem(IDCANCEL)->GetWidget()->setFocus();
    QTest::mouseClick(window->GetDlgItem(IDCANCEL)->GetWidget(), Qt::LeftButton);
    EXPECT_TRUE(progress.IsCancelled());
}

// While the work runs, a pump of a window that shows its cancel button takes the user's click on
// it, and passes over what the user does in the other windows, as a modal window would; the
// button is greyed while a modal dialog of the work covers it.
TEST_F(ProgressDlgTest, APumpTakesTheCancelAndNothingElse) {
    DialogProgress progress(frame);
    ProgressDlg* window = Window(progress);
    progress.Show();
    QWidget* cancel = window->GetDlgItem(IDCANCEL)->GetWidget();
    QWidget* other = frame->GetWidget();
    // Counts the mouse presses that reach the frame's widget.
    struct Seen : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            presses += event->type() == QEvent::MouseButtonPress;
            return false;
        }
        int presses = 0;
    } otherSaw;
    other->installEventFilter(&otherSaw);
    // The same point is used for both targets, each in its own widget's coordinates.
    const QPointF centre = QRectF(cancel->rect()).center();
    for (QWidget* target : {cancel, other}) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The events are posted, not sent, so they wait in the queue until Pump handles them.
            // A press followed by a release on the button makes one click.
            QCoreApplication::postEvent(
                target,
                new QMouseEvent(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
    }
    progress.Pump();
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_EQ(otherSaw.presses, 0);

    // While a modal dialog over the frame is shown, a pump greys the cancel button; after the
    // dialog is hidden, the next pump enables it again.
    QDialog modal(frame->GetWidget());
    modal.setModal(true);
    modal.show();
    progress.Pump();
    EXPECT_FALSE(cancel->isEnabled());
    modal.hide();
    progress.Pump();
    EXPECT_TRUE(cancel->isEnabled());
}

TEST_F(ProgressDlgTest, BusyDisplayRunsTheUpperBarAlone) {
    // A QPointer becomes null when its widget is destroyed, so it can still be checked after the
    // progress has gone out of scope.
    QPointer<QWidget> widget;
    {
        DialogProgress progress(frame);
        ProgressDlg* window = Window(progress);
        widget = window->GetWidget();
        progress.ShowBusy("Loading...");
        EXPECT_EQ(Text(window, IDC_PROGRESS_STEP_LABEL), "Loading...");
        // A QProgressBar whose range is 0..0 shows a moving busy indicator instead of a value.
        EXPECT_EQ(Bar(window, IDC_PROGRESS_STEP)->maximum(), 0);  // running
        EXPECT_TRUE(Shown(window, IDC_PROGRESS_STEP));
        for (UINT hidden : {IDC_PROGRESS_TASK, IDC_PROGRESS_TOTAL_LABEL, IDC_PROGRESS_TOTAL}) {
            EXPECT_FALSE(Shown(window, hidden)) << hidden;
        }
    }
    EXPECT_TRUE(widget.isNull());  // the window goes with the progress
}

}  // namespace

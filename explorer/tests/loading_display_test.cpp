#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include "app/splash_screen.h"
#include "dialogs/progress_dlg.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "nuvcore/callback.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress.h"

namespace {

// Counts the paint events of every widget while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_paints[watched];
        return false;
    }
    int Paints(const QObject* widget) const { return m_paints.value(widget, 0); }

private:
    QHash<const QObject*, int> m_paints;
};

struct WindowState {
    bool exposed = false;
    int paints = 0;
};

// Records, at the kernel's first call during the read, what the user sees of the windows.
class FirstCallRecorder : public ISimpleCallBack {
public:
    FirstCallRecorder(const PaintCounter& counter, std::vector<QWidget*> windows)
        : m_counter(counter), m_windows(std::move(windows)) {}
    void CallBack() override {
        if (calls++ > 0) return;
        for (QWidget* window : m_windows) {
            QWindow* handle = window->windowHandle();
            states.push_back({handle && handle->isExposed(), m_counter.Paints(window)});
        }
    }
    int calls = 0;
    std::vector<WindowState> states;  // in the order of the windows

private:
    const PaintCounter& m_counter;
    std::vector<QWidget*> m_windows;
};

using LoadingDisplayTest = ExplorerTest;

// The splash and the busy display are on the screen, painted, before the project is read:
// the read holds the event loop until it ends, so nothing is painted during it but what the
// progress asks for.
TEST_F(LoadingDisplayTest, SplashAndBusyDisplayArePaintedBeforeTheReadStarts) {
    WriteProject();
    CMainFrame* frame = CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    PaintCounter counter;
    SplashHolder splash(frame);
    ASSERT_NE(splash.Splash(), nullptr);
    DialogProgress progress(frame);
    auto* window = dynamic_cast<ProgressDlg*>(progress.dialog.get());
    ASSERT_NE(window, nullptr);
    const int beforeBusy = counter.Paints(window->GetWidget());
    progress.ShowBusy("Loading...");

    FirstCallRecorder recorder(counter, {splash.Splash()->GetWidget(), window->GetWidget()});
    nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true, &recorder);
    ASSERT_GT(recorder.calls, 0);
    ASSERT_EQ(recorder.states.size(), 2u);
    EXPECT_TRUE(recorder.states[0].exposed);
    EXPECT_GT(recorder.states[0].paints, 0);
    EXPECT_TRUE(recorder.states[1].exposed);
    EXPECT_GT(recorder.states[1].paints, beforeBusy);  // the busy display itself
}

}  // namespace

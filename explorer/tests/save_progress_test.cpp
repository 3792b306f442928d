#include "dialogs/save_progress_dlg.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QProgressBar>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/controls.h"
#include "operations/saving/save_job_state.h"
#include "res/resource.h"

namespace {

class SaveProgressTest : public ExplorerTest {};

struct RecordingBar : SaveJobBar {
    void SetPosition(int position) override { positions.push_back(position); }
    void Pump() override { ++pumps; }
    std::vector<int> positions;
    int pumps = 0;
};

TEST(SaveJobProgressTest, TheBarShowsTheShareOfDocumentsAndBytesDone) {
    RecordingBar bar;
    SaveJobProgress progress(bar);
    progress.Start(4);
    progress.Advance();
    progress.SetSize(1000);
    for (std::uint64_t p = 1; p <= 1000; ++p) progress.Progress(p);
    progress.Advance();
    progress.SetSize(10);  // smaller than the bar: every byte may move it
    progress.Progress(5);
    progress.Advance();
    progress.Advance();
    progress.Advance();  // more than the job's documents stays at the end
    // In tenths of a percent: a quarter for the first document, the second's bytes step by
    // step, then the shares of the last ones.
    std::vector<int> expected{0, 250};
    for (int step = 251; step <= 500; ++step) expected.push_back(step);
    expected.insert(expected.end(), {625, 750, 1000});
    EXPECT_EQ(bar.positions, expected);
    EXPECT_EQ(bar.pumps, 5);

    progress.Start(0);  // nothing to do is all done
    EXPECT_EQ(bar.positions.back(), SaveJobBar::kSteps);
}

TEST_F(SaveProgressTest, TheJobRunsOnceTheWindowShowsAndEndsIt) {
    CreateMainFrame();
    bool ran = false;
    CProgress* shown = nullptr;
    CProgress window(
        [&](SaveJobBar& bar) {
            ran = true;
            EXPECT_FALSE(jobPending);
            EXPECT_EQ(saveJobState, 1);
            QDialog* dialog = shown->Dialog();
            ASSERT_TRUE(dialog && dialog->isVisible());
            EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(dialog->size(), shown->MapDialogRect(QRect(0, 0, 366, 24)).size());
            auto* barCtrl = dynamic_cast<CProgressCtrl*>(shown->GetDlgItem(IDC_SAVE_PROGRESS_BAR));
            ASSERT_NE(barCtrl, nullptr);
            int low = -1, high = -1;
            barCtrl->GetRange(low, high);
            EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, SaveJobBar::kSteps));
            bar.SetPosition(40);
            EXPECT_EQ(barCtrl->GetPos(), 40);
            // Escape while the job runs leaves the window open.
            shown->SendMessage(WM_COMMAND, IDCANCEL);
            EXPECT_TRUE(dialog->isVisible());
        },
        pMainFrame);
    shown = &window;
    EXPECT_FALSE(jobPending);
    EXPECT_EQ(window.DoModal(), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(saveJobState, 2);
}

}  // namespace

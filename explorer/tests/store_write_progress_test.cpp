// The progress of a store write: told in the running progress, or in a window of its own when
// the write can last a second, repainted by what the kernel tells, at most every 100 ms, and
// full only once the store is written.
#include "operations/storing/store_write_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_clock.h"
#include "operations/progress/progress_host.h"
#include "operations/storing/store_write.h"
#include "progress_windows.h"

namespace {

std::uint32_t now = 0;
std::uint32_t FakeClock() {
    return now;
}

class StoreWriteProgressTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        host.emplace();
        now = 1000;
    }

    std::optional<StateHost> host;
};

// An add or a delete runs its own progress: the write shows in it, the bytes written take it to
// 95 % whatever the store grew to, putting the files in place on to 99 %, the end of the write to
// 100 %; afterwards its upper bar is at 0 for what comes next.
TEST_F(StoreWriteProgressTest, ShowsInTheRunningProgressFullOnlyWhenWritten) {
    auto* window = new ProgressWindowState;
    DualProgressCallback batch{std::unique_ptr<ProgressWindow>(window)};
    host->running = &batch;
    {
        StoreWriteProgress progress(1000, FakeClock);
        EXPECT_EQ(window->taskText, "Wegschrijven NUV");
        EXPECT_EQ(window->stepLabel, "0% gedaan");
        const int painted = window->repaints;
        now += 50;
        progress.CallBack(500);
        EXPECT_EQ(window->repaints, painted) << "painted less than 100 ms ago";
        now += 60;
        progress.CallBack(500);
        EXPECT_EQ(window->stepLabel, "47% gedaan");
        EXPECT_EQ(window->repaints, painted + 1);
        now += 100;
        progress.CallBack(3000);  // the store grew beyond the last one
        EXPECT_EQ(window->stepLabel, "95% gedaan");
        now += 100;
        progress.Finishing(0, 2000);
        EXPECT_EQ(window->stepLabel, "95% gedaan");
        now += 100;
        progress.Finishing(1000, 2000);
        EXPECT_EQ(window->stepLabel, "97% gedaan");
        now += 100;
        progress.Finishing(2000, 2000);
        EXPECT_EQ(window->stepLabel, "99% gedaan");
        const int beforeTheEnd = window->repaints;
        progress.Written();
        EXPECT_EQ(window->stepLabel, "100% gedaan");
        EXPECT_EQ(window->repaints, beforeTheEnd + 1);
        EXPECT_TRUE(host->windows.empty());
    }
    EXPECT_EQ(window->stepPosition, 0);
    EXPECT_EQ(window->stepLabel, "0% gedaan");
}

// Nothing stops a write once begun without losing the session's change: while the store is
// written for the last file of a batch, the batch shows no cancel button; for an earlier file it
// stays, since a cancel then stops the batch before its next file.
TEST_F(StoreWriteProgressTest, TheCancelButtonStaysOnlyWhileFilesFollow) {
    auto* window = new ProgressWindowState;
    DualProgressCallback batch{std::unique_ptr<ProgressWindow>(window)};
    batch.Show();
    batch.SetTotalFormat("Toevoegen (%d/%d):", 0, 2);
    host->running = &batch;
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last file" : "a file before it");
        batch.StepTotal();
        {
            StoreWriteProgress progress(1000, FakeClock);
            EXPECT_EQ(window->cancelVisible, !last);
            progress.CallBack(1000);
            progress.Written();
            EXPECT_EQ(window->cancelVisible, !last);
        }
        EXPECT_TRUE(window->cancelVisible);
    }

    batch.HideCancel();  // a progress without a cancel button gets none
    { StoreWriteProgress progress(1000, FakeClock); }
    EXPECT_FALSE(window->cancelVisible);
}

// Without a running progress (a folder renamed, the close of a small project) a store that can
// take a second to write gets a window at once; a smaller one only once its write lasts half a
// second.
TEST_F(StoreWriteProgressTest, AWindowOfItsOwnWhereTheWriteCanLastASecond) {
    {
        StoreWriteProgress large(64 << 20, FakeClock);
        ASSERT_EQ(host->windows.size(), 1u);
        EXPECT_EQ(host->windows[0]->taskText, "Wegschrijven NUV");
        EXPECT_EQ(host->windows[0]->totalLabel, "Totaal (1/1):");
        now += 200;
        large.CallBack(32 << 20);
        EXPECT_EQ(host->windows[0]->stepLabel, "47% gedaan");
    }
    host->windows.clear();

    StoreWriteProgress small(100'000, FakeClock);
    now += 400;
    small.CallBack(50'000);
    EXPECT_TRUE(host->windows.empty());
    now += 200;
    small.CallBack(0);  // waiting for another program's write
    ASSERT_EQ(host->windows.size(), 1u);
    EXPECT_EQ(host->windows[0]->taskText, "Wegschrijven NUV");
    EXPECT_EQ(host->windows[0]->stepLabel, "0% gedaan");
}

// The bar of a write is full only when the store and its write copy stand under their names,
// the store grown or not.
TEST_F(StoreWriteProgressTest, TheBarIsFullOnlyOnceTheStoreAndItsCopyAreInPlace) {
    WriteProject();
    OpenProject();
    nuvSetProjectInfo(std::string(300'000, 'x').c_str(), "", "");
    const std::string before = Read("sys\\12.xml");
    std::vector<std::string> full;  // how the files stood at each repaint at 100 %
    host->onRepaint = [&](const StateHost::Shown& shown) {
        if (shown.step != "100% gedaan") return;
        const bool inPlace = Exists("sys\\12.cpy") && Read("sys\\12.xml") != before &&
                             Read("sys\\12.cpy") == Read("sys\\12.xml");
        full.push_back(inPlace ? "in place" : "not yet");
    };
    const std::unique_ptr<DualProgressCallback> delete_ = NewProgressDisplay();
    host->running = delete_.get();
    SetProgressClock(EveryLookLater);
    ASSERT_EQ(WriteOwnStore(), NUVKernel::StoreWriteResult::Written);
    EXPECT_EQ(full, std::vector<std::string>{"in place"});
}

}  // namespace

// The progress of a store write: told in the running progress, or in a window of its own when
// the write can last a second, repainted by the bytes the kernel tells, at most every 100 ms.
#include "operations/store_write_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "explorer_fixture.h"
#include "operations/progress.h"
#include "operations/progress_host.h"

namespace {

std::uint32_t now = 0;
std::uint32_t FakeClock() {
    return now;
}

// A host whose progress windows are window states the test looks at.
class StateHost : public IProgressHost {
public:
    std::unique_ptr<ProgressWindow> NewProgressWindow() override {
        auto window = std::make_unique<ProgressWindowState>();
        windows.push_back(window.get());
        return window;
    }
    IDualProgressCallBack* RunningProgress() const override { return running; }
    void SetRunningProgress(IDualProgressCallBack* progress) override { running = progress; }

    std::vector<ProgressWindowState*> windows;  // made, and alive while their progress is
    IDualProgressCallBack* running = nullptr;
};

class StoreWriteProgressTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        SetProgressHost(&host);
        now = 1000;
    }
    void TearDown() override {
        SetProgressHost(nullptr);
        ExplorerTest::TearDown();
    }

    StateHost host;
};

// An add or a delete runs its own progress: the write shows in it, and leaves its upper bar
// at 0 for what comes next.
TEST_F(StoreWriteProgressTest, ShowsInTheRunningProgressByBytes) {
    auto* window = new ProgressWindowState;
    DualProgressCallback batch{std::unique_ptr<ProgressWindow>(window)};
    host.running = &batch;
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
        EXPECT_EQ(window->stepLabel, "50% gedaan");
        EXPECT_EQ(window->stepPosition, 50);
        EXPECT_EQ(window->repaints, painted + 1);
        now += 100;
        progress.CallBack(3000);  // the store grew beyond the last one
        EXPECT_EQ(window->stepLabel, "100% gedaan");
        EXPECT_TRUE(host.windows.empty());
    }
    EXPECT_EQ(window->stepPosition, 0);
    EXPECT_EQ(window->stepLabel, "0% gedaan");
}

// Without a running progress (a folder renamed, the close) a store that can take a second to
// write gets a window at once; a smaller one only once its write lasts half a second.
TEST_F(StoreWriteProgressTest, AWindowOfItsOwnWhereTheWriteCanLastASecond) {
    {
        StoreWriteProgress large(64 << 20, FakeClock);
        ASSERT_EQ(host.windows.size(), 1u);
        EXPECT_EQ(host.windows[0]->taskText, "Wegschrijven NUV");
        EXPECT_EQ(host.windows[0]->totalLabel, "Totaal (1/1):");
        now += 200;
        large.CallBack(32 << 20);
        EXPECT_EQ(host.windows[0]->stepLabel, "50% gedaan");
    }
    host.windows.clear();

    StoreWriteProgress small(100'000, FakeClock);
    now += 400;
    small.CallBack(50'000);
    EXPECT_TRUE(host.windows.empty());
    now += 200;
    small.CallBack(0);  // waiting for another program's write
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.windows[0]->taskText, "Wegschrijven NUV");
    EXPECT_EQ(host.windows[0]->stepLabel, "0% gedaan");
}

}  // namespace

/*
 * Tests DualProgressCallback against a ProgressWindowState, which records what the progress draws
 * in plain fields. RecordingWindow also keeps every step label in a vector owned by the test. The
 * tests check how size and range give bytes per step, how Step and Progress move the count and the
 * bar, how the divisor thins out redraws, and how total formats, cancel and busy display behave.
 * ReportProgress is checked to make one call per block match one Progress call per byte, and to
 * pump on a due clock. DummyDualCallback is checked to ignore Cancel.
 */
#include "operations/progress/progress.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "operations/progress/progress_clock.h"
#include "recording_progress.h"

namespace {

// Keeps every upper label the progress draws.
class RecordingWindow : public ProgressWindowState {
public:
    // labels_ is a reference, so the vector must outlive the window.
    explicit RecordingWindow(std::vector<std::string>& labels) : labels_(labels) {}
    void SetStepLabel(const std::string& text) override {
        labels_.push_back(text);
        // The base call keeps stepLabel current, which the tests read as well.
        ProgressWindowState::SetStepLabel(text);
    }

private:
    std::vector<std::string>& labels_;
};

class ProgressTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: labels, then window, then progress. The window
    // therefore exists before progress takes ownership of it, and labels exists before the window
    // refers to it.
    ProgressTest()
        : window(new RecordingWindow(labels)),
          progress(std::unique_ptr<ProgressWindow>(window)) {}

    std::vector<std::string> labels;
    RecordingWindow* window;  // owned by progress
    DualProgressCallback progress;
};

// bytesPerStep is the size divided by high minus low, in whole numbers. For example, 1050/100
// gives 10, 99/100 gives 0 and 1000/(20-10) gives 100. The empty range 5..5 gives 0 instead of a
// division by zero.
TEST_F(ProgressTest, BytesPerStepIsTheSizeOverTheUpperRange) {
    struct Case {
        int low, high;
        std::uint64_t size, bytesPerStep;
    };
    const Case cases[] = {
        {0, 100, 1000, 10}, {0, 100, 1050, 10}, {0, 100, 99, 0},
        {0, 100, 0, 0},     {5, 5, 1000, 0},    {10, 20, 1000, 100},
    };
    for (const Case& c : cases) {
        progress.SetStepFormat("%d%% gedaan", c.low, c.high);
        progress.SetSize(c.size);
        EXPECT_EQ(progress.bytesPerStep, c.bytesPerStep) << c.low << ".." << c.high << " " << c.size;
    }
}

TEST_F(ProgressTest, WithoutBytesPerStepProgressNeverSteps) {
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    // 40 bytes over 100 steps gives 0 bytes per step, so no Progress call ever steps.
    progress.SetSize(40);
    for (std::uint64_t p = 1; p <= 40; ++p) progress.Progress(p);
    EXPECT_EQ(progress.stepCount, 0);
    EXPECT_EQ(window->stepPosition, 0);
}

TEST_F(ProgressTest, DivisorRedrawsOnlyEveryNthStep) {
    progress.SetDivisor(5);
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    // Setting the format already draws a label; the clear drops it, so only labels drawn by the
    // steps are counted.
    labels.clear();
    progress.SetSize(1000);
    // 1000 bytes over 100 steps gives 10 bytes per step, so 100 steps. With a divisor of 5, only
    // every fifth step redraws the label: 20 labels, from "5%" to "100%", and the bar still ends
    // at 100.
    for (std::uint64_t p = 1; p <= 1000; ++p) progress.Progress(p);
    EXPECT_EQ(progress.stepCount, 100);
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels.front(), "5% gedaan");
    EXPECT_EQ(labels[1], "10% gedaan");
    EXPECT_EQ(labels.back(), "100% gedaan");
    EXPECT_EQ(window->stepPosition, 100);
}

TEST_F(ProgressTest, DivisorBelowOneMeansEveryStep) {
    for (int n : {0, -3, 1}) {
        progress.SetDivisor(n);
        EXPECT_EQ(progress.divisor, 1);
        // Each round gets "1" and "2" again, so setting the format restarts the count at its low
        // bound.
        progress.SetStepFormat("%d", 0, 100);
        labels.clear();
        progress.Step();
        progress.Step();
        EXPECT_EQ(labels, (std::vector<std::string>{"1", "2"}));
    }
}

TEST_F(ProgressTest, ProgressZeroResetsTheBarButNotItsLabel) {
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    for (int i = 0; i < 37; ++i) progress.Step();
    EXPECT_EQ(window->stepLabel, "37% gedaan");
    EXPECT_EQ(window->stepPosition, 37);
    labels.clear();
    // Progress(0) sets the count and the bar back to 0 but draws no label, so "37% gedaan" stays.
    progress.Progress(0);
    EXPECT_EQ(progress.stepCount, 0);
    EXPECT_EQ(window->stepPosition, 0);
    EXPECT_TRUE(labels.empty());
}

TEST_F(ProgressTest, TotalFormatClearsACancelAndCountsUp) {
    progress.Cancel();
    EXPECT_TRUE(progress.IsCancelled());
    // The range 0..5 gives a total count of 5, and the label first shows the low bound, 0.
    progress.SetTotalFormat("Toevoegen (%d/%d):", 0, 5);
    EXPECT_FALSE(progress.IsCancelled());
    EXPECT_EQ(progress.totalCount, 5);
    EXPECT_EQ(window->totalLabel, "Toevoegen (0/5):");
    progress.StepTotal();
    progress.StepTotal();
    EXPECT_EQ(window->totalLabel, "Toevoegen (2/5):");
    EXPECT_EQ(window->totalPosition, 2);
}

TEST_F(ProgressTest, LabelsFillOnlyNumberConversions) {
    // Only the first %d is filled, with the low bound 7, and %% becomes %. The %s and the second
    // %d stay as written.
    progress.SetStepFormat("%s %d%% %d", 7, 100);
    EXPECT_EQ(window->stepLabel, "%s 7% %d");
}

TEST_F(ProgressTest, BusyDisplayAndCancelButton) {
    progress.ShowBusy("Loading...");
    EXPECT_TRUE(window->busy);
    EXPECT_EQ(window->stepLabel, "Loading...");
    EXPECT_FALSE(window->cancelVisible);
    progress.Show();
    EXPECT_TRUE(window->cancelVisible);
    const int before = window->repaints;
    // A pump after Show repaints exactly once.
    progress.Pump();
    EXPECT_EQ(window->repaints, before + 1);
}

// A block of positions leaves the window and the counters as one call per position does.
TEST(ReportProgressTest, ABlockEndsAsOneCallPerByte) {
    // The cases cover blocks that end inside a step (7, 333), an end past the size (123458 of
    // 123457) and empty blocks (0 to 0, 10 to 10). With a divisor of 5, 123457 bytes give 1234
    // bytes per step.
    struct Case {
        std::uint64_t size;
        int divisor;
        std::vector<std::uint64_t> blockEnds;
    } cases[] = {
        {1000, 1, {1000}},           {1000, 5, {7, 333, 334, 999, 1000}},
        {99, 1, {99}},               {123457, 5, {65536, 123457, 123458}},
        {250, 1, {0, 10, 10, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::string> byByte, byBlock;
        auto* byteWindow = new RecordingWindow(byByte);
        auto* blockWindow = new RecordingWindow(byBlock);
        DualProgressCallback perByte{std::unique_ptr<ProgressWindow>(byteWindow)};
        DualProgressCallback perBlock{std::unique_ptr<ProgressWindow>(blockWindow)};
        for (DualProgressCallback* p : {&perByte, &perBlock}) {
            p->SetDivisor(c.divisor);
            p->SetStepFormat("%d%% gedaan", 0, 100);
            p->SetSize(c.size);
        }
        std::uint64_t from = 0;
        for (std::uint64_t to : c.blockEnds) {
            for (std::uint64_t p = from + 1; p <= to; ++p) perByte.Progress(p);
            ReportProgress(perBlock, from, to);
            // max keeps from from moving back when a listed end is below it.
            from = std::max(from, to);
        }
        EXPECT_EQ(byBlock, byByte);
        EXPECT_EQ(perBlock.stepCount, perByte.stepCount);
        EXPECT_EQ(blockWindow->stepPosition, byteWindow->stepPosition);
    }
}

// A large file read or copied block by block keeps the window painting: the progress is pumped
// once the last pump is a tenth of a second ago, whatever the blocks' steps.
TEST(ReportProgressTest, ABlockPumpsTheWindowWhenAPumpIsDue) {
    // static, so the lambda can read it without capturing anything, and the test can move the
    // clock between calls.
    static std::uint32_t now = 0;
    SetProgressClock([] { return now; });
    auto* window = new ProgressWindowState;
    DualProgressCallback progress{std::unique_ptr<ProgressWindow>(window)};
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    progress.SetSize(1000);
    progress.Pump();
    const int painted = window->repaints;
    // One millisecond short of the interval, no pump is due; the next millisecond makes one due
    // even though the bar does not step. The block from 2 to 500 then steps the bar 49 times but
    // causes no repaint, because no time has passed.
    now += kMillisecondsPerPump - 1;
    ReportProgress(progress, 0, 1);
    EXPECT_EQ(window->repaints, painted);
    now += 1;
    ReportProgress(progress, 1, 2);  // no step of the bar
    EXPECT_EQ(window->repaints, painted + 1);
    ReportProgress(progress, 2, 500);
    EXPECT_EQ(window->repaints, painted + 1);
    // Restores the default clock for the tests that follow.
    SetProgressClock(nullptr);
}

TEST(ReportProgressTest, OtherProgressesHearEveryPosition) {
    RecordingProgress recorder;
    // The blocks 0..3 and 3..5 must reach a plain progress as each position from 1 to 5 in turn,
    // with none repeated at 3.
    ReportProgress(recorder, 0, 3);
    ReportProgress(recorder, 3, 5);
    EXPECT_EQ(recorder.positions, Positions(1, 5));
}

TEST(DummyDualCallbackTest, CannotBeCancelled) {
    DummyDualCallback dummy;
    // Cancel is called through the interface, yet the dummy still reports that it was not
    // cancelled.
    IDualProgressCallBack& p = dummy;
    p.Cancel();
    EXPECT_FALSE(p.IsCancelled());
}

}  // namespace

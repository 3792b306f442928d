#pragma once
// The progress of a step that goes through many items one by one (the stored files an export
// or a merge copies, the documents a merge copies): the lower bar counts the items done of the
// step's items and, when their bytes are given, the upper bar shows the share of the bytes
// done. The window repaints when a repaint is due (RepaintTimer), also while one large item
// is in course, so that it keeps painting and shows how far the step is at any size.
#include <cstdint>

#include "operations/progress/progress_callback.h"
#include "operations/progress/repaint_timer.h"

class BatchProgress {
public:
    // items: the step's number of items, the lower bar's end. bytes: their size together, the
    // upper bar's, which is left to the items' own work when 0.
    BatchProgress(IDualProgressCallBack& progress, int items, std::uint64_t bytes = 0);
    // The window as the step leaves it, repainted.
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // Of the item in course, bytes are done.
    void InCourse(std::uint64_t bytes);
    // The item in course is done (or passed over), with its bytes.
    void Done(std::uint64_t bytes = 0);

private:
    void ShowBytes(std::uint64_t upTo);
    void RepaintWhenDue();

    IDualProgressCallBack& m_progress;
    std::uint64_t m_bytes;
    std::uint64_t m_done = 0;      // the bytes of the items done
    std::uint64_t m_reported = 0;  // the bytes the upper bar was given
    RepaintTimer m_repaint;
};

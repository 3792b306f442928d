#include "operations/document_delete.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/nuvcore.h"
#include "operations/empty_stored_file.h"
#include "operations/frame_progress.h"
#include "operations/kernel_text.h"
#include "operations/progress.h"
#include "operations/store_write.h"
#include "platform/clock.h"

namespace {

constexpr std::uint32_t kMillisecondsPerRepaint = 100;

// The lower bar of one step over total items, moved and repainted at most every
// kMillisecondsPerRepaint as the items are done, and full at the end.
class StepBar {
public:
    StepBar(IDualProgressCallBack& progress, const char* text, const char* format, int total)
        : m_progress(progress), m_format(format), m_total(total) {
        m_progress.SetText(text);
        m_progress.SetTotalFormat(m_format, 0, m_total);
        m_progress.Pump();
    }
    ~StepBar() {
        m_progress.SetTotalFormat(m_format, m_total, m_total);
        m_progress.Pump();
    }
    StepBar(const StepBar&) = delete;
    StepBar& operator=(const StepBar&) = delete;

    void Done(int items) {
        const std::uint32_t now = platform::TickCount();
        if (now - m_lastRepaint < kMillisecondsPerRepaint) return;
        m_lastRepaint = now;
        m_progress.SetTotalFormat(m_format, items, m_total);
        m_progress.Pump();
    }

private:
    IDualProgressCallBack& m_progress;
    const char* m_format;
    int m_total;
    std::uint32_t m_lastRepaint = platform::TickCount();
};

void Unlink(const std::vector<document*>& documents, IDualProgressCallBack& progress) {
    StepBar bar(progress, "Verwijderen documenten",
                "Verwijderen (%d/%d):", static_cast<int>(documents.size()));
    NUVKernel::RemoveDocuments(documents.data(), static_cast<int>(documents.size()));
}

// The stored files of documents that have left the session: the current session's project
// folder holds them still.
void EmptyStoredFiles(const std::vector<document*>& documents, IDualProgressCallBack& progress) {
    StepBar bar(progress, "Legen bestanden", "Legen (%d/%d):", static_cast<int>(documents.size()));
    int emptied = 0;
    for (document* doc : documents) {
        EmptyStoredFile(Text(nuvGetDocumentPath(doc)));
        bar.Done(++emptied);
    }
}

}  // namespace

void DeleteDocuments(const std::vector<document*>& documents,
                     const std::function<void()>& refresh) {
    std::unique_ptr<DualProgressCallback> display;
    if (documents.size() > static_cast<std::size_t>(kDeleteWithoutProgress)) {
        display = std::make_unique<DualProgressCallback>(pMainFrame);
    }
    DummyDualCallback none;
    IDualProgressCallBack& progress =
        display ? *display : static_cast<IDualProgressCallBack&>(none);
    std::optional<RunningProgressScope> running;
    if (display) running.emplace(display.get());

    Unlink(documents, progress);
    if (refresh) refresh();
    progress.SetText("Wegschrijven NUV");
    progress.Pump();
    if (WriteStoreAndReport()) EmptyStoredFiles(documents, progress);
}

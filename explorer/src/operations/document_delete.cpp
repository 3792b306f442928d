#include "operations/document_delete.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "nuvcore/nuvcore.h"
#include "operations/empty_stored_file.h"
#include "operations/kernel_text.h"
#include "operations/progress_host.h"
#include "operations/store_write.h"
#include "platform/clock.h"

namespace {

constexpr std::uint32_t kMillisecondsPerRepaint = 100;

// The delete's progress: the lower bar counts its steps (the documents unlinked, the store
// written, the stored files emptied), the upper bar the part of the current step done, in
// percent, repainted at most every kMillisecondsPerRepaint.
class DeleteProgress {
public:
    static constexpr int kSteps = 3;

    explicit DeleteProgress(IDualProgressCallBack& progress) : m_progress(progress) {
        m_progress.SetTotalFormat("Totaal (%d/%d):", 0, kSteps);
    }

    void Begin(const char* text) {
        m_progress.SetText(text);
        m_progress.SetStepFormat("%d%% gedaan", 0, 100);
        m_percent = 0;
        m_progress.Pump();
        m_lastRepaint = platform::TickCount();
    }

    void Done(int items, int total) {
        const std::uint32_t now = platform::TickCount();
        if (now - m_lastRepaint < kMillisecondsPerRepaint) return;
        m_lastRepaint = now;
        StepTo(total > 0 ? static_cast<int>(100LL * items / total) : 100);
        m_progress.Pump();
    }

    void End() {
        StepTo(100);
        m_progress.StepTotal();
        m_progress.Pump();
    }

private:
    void StepTo(int percent) {
        for (; m_percent < percent; ++m_percent) m_progress.Step();
    }

    IDualProgressCallBack& m_progress;
    int m_percent = 0;
    std::uint32_t m_lastRepaint = 0;
};

// The stored files of documents that have left the session: the current session's project
// folder holds them still.
void EmptyStoredFiles(const std::vector<document*>& documents, DeleteProgress& progress) {
    progress.Begin("Legen bestanden");
    const int total = static_cast<int>(documents.size());
    int emptied = 0;
    for (document* doc : documents) {
        EmptyStoredFile(Text(nuvGetDocumentPath(doc)));
        progress.Done(++emptied, total);
    }
    progress.End();
}

}  // namespace

void DeleteDocuments(const std::vector<document*>& documents,
                     const std::function<void()>& refresh) {
    std::unique_ptr<DualProgressCallback> display;
    if (documents.size() > static_cast<std::size_t>(kDeleteWithoutProgress)) {
        display = NewProgressDisplay();
    }
    DummyDualCallback none;
    IDualProgressCallBack& progress =
        display ? *display : static_cast<IDualProgressCallBack&>(none);
    std::optional<RunningProgressScope> running;
    if (display) running.emplace(display.get());

    DeleteProgress steps(progress);
    steps.Begin("Verwijderen documenten");
    NUVKernel::RemoveDocuments(documents.data(), static_cast<int>(documents.size()));
    steps.End();
    if (refresh) refresh();
    steps.Begin("Wegschrijven NUV");
    if (!WriteStoreAndReport()) return;
    steps.End();
    EmptyStoredFiles(documents, steps);
}

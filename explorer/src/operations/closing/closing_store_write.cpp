#include "operations/closing/closing_store_write.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuv_store_writer.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/write_failure.h"
#include "operations/failure_cause.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_host.h"
#include "operations/progress/repaint_timer.h"
#include "operations/storing/store_write.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace {

std::optional<std::uint64_t>& OpenedAs() {
    static std::optional<std::uint64_t> checksum;
    return checksum;
}

const session* Current() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    return global ? global->GetGlobalSession() : nullptr;
}

std::string StoreOf(const session* s) {
    return std::string(s->storePath, strnlen(s->storePath, sizeof s->storePath));
}

// Keeps progress painting while the session's store is taken in for its checksum: about a
// second at a million documents.
class ChecksumPump final : public IWriteCallBack {
public:
    explicit ChecksumPump(IDualProgressCallBack& progress) : m_progress(progress) {}
    void CallBack(std::uint64_t) override {
        if (m_repaint.Due()) m_progress.Pump();
    }

private:
    IDualProgressCallBack& m_progress;
    RepaintTimer m_repaint;
};

std::uint64_t SessionChecksum(IDualProgressCallBack& progress) {
    ChecksumPump pump(progress);
    return NUVKernel::SessionStoreChecksum(&pump);
}

// Whether the session holds what its store on disk may lack: anything, unless it is as the
// open noted it.
bool SessionChanged() {
    IDualProgressCallBack& progress = CurrentProgress();
    progress.SetText("Nagaan wijzigingen");
    return !OpenedAs() || *OpenedAs() != SessionChecksum(progress);
}

// The session's store written to a file of its own beside the store, which is left as it is;
// answers that file, or "" with NUVKernel::LastWriteError telling why not.
std::string KeepSessionBeside(const std::string& store) {
    const std::string kept = UnwrittenSessionFileName(store);
    if (kept.empty() || nuvWriteFile(0, kept.c_str(), false) != 0) return std::string();
    // The write copy of a file kept aside is of no use beside it.
    const std::string copy = kept.substr(0, kept.rfind('.')) + ".cpy";
    if (platform::FileExists(copy)) platform::DeleteFile(copy);
    return kept;
}

bool Ask(const std::string& text) {
    return fw::ShowMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void TellKept(const std::string& kept, const std::string& store) {
    fw::ShowMessageBox("De wijzigingen van deze sessie zijn bewaard in " +
                           platform::NativePath(kept) + "; het NUV " + platform::NativePath(store) +
                           " is gebleven zoals het was.",
                       MB_OK | MB_ICONEXCLAMATION);
}

// Keeps the session's store beside the store; true when the user gives up the session's work
// after even that failed.
bool KeptOrGivenUp(const std::string& store) {
    const std::string kept = KeepSessionBeside(store);
    if (!kept.empty()) {
        TellKept(kept, store);
        return true;
    }
    return !Ask("De wijzigingen van deze sessie konden ook niet in een eigen bestand naast " +
                platform::NativePath(store) + " worden bewaard" +
                FailureCauseSuffix(NUVKernel::LastWriteError()) +
                ".\n\nWilt u het opnieuw proberen? Kies Nee om af te sluiten zonder de "
                "wijzigingen van deze sessie.");
}

}  // namespace

void NoteSessionAsOpened(IDualProgressCallBack& progress) {
    OpenedAs() = SessionChecksum(progress);
}

std::string UnwrittenSessionFileName(const std::string& storePath) {
    return platform::KeptFileName(storePath, "niet-weggeschreven",
                                  platform::SystemTimeAsFileTime());
}

bool WriteStoreAtClose() {
    const session* s = Current();
    if (!s) return false;
    const std::string store = StoreOf(s);
    for (;;) {
        const NUVKernel::StoreWriteResult result = WriteOwnStore();
        if (result == NUVKernel::StoreWriteResult::Written) return true;
        const int cause = StoreWriteFailure();
        if (cause == kCauseProjectNotReadWhole) {
            // Trying again writes nothing: the store is never written from this session.
            if (!SessionChanged()) return false;
            fw::ShowMessageBox(StoreWriteFailedMessage(result, store), MB_OK | MB_ICONEXCLAMATION);
            while (!KeptOrGivenUp(store)) {
            }
            return false;
        }
        if (Ask(StoreWriteFailedMessage(result, store) +
                "\n\nWilt u het opnieuw proberen? Kies Nee om de wijzigingen van deze sessie in "
                "een eigen bestand naast het NUV te bewaren.")) {
            continue;
        }
        if (KeptOrGivenUp(store)) return false;
    }
}

void ResetClosingStoreWriteState() {
    OpenedAs().reset();
}

#include "operations/store_write.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "operations/failure_cause.h"
#include "operations/other_program_runs.h"
#include "operations/project_files.h"
#include "platform/path.h"

namespace {

// Why the write failed, right after it failed. A project not read whole is never written, so
// the store is as it was at the open.
std::string StoreWriteFailedText(const std::string& storePath) {
    const int cause = StoreWriteFailure();
    const std::string store = platform::NativePath(storePath);
    const std::string failed =
        "Het NUV kon niet worden weggeschreven naar " + store + FailureCauseSuffix(cause) + ".";
    if (cause == kCauseProjectNotReadWhole) {
        return failed +
               " De wijzigingen van deze sessie staan niet in dit bestand; het is gebleven zoals "
               "het was.";
    }
    return failed +
           " De laatste wijzigingen staan niet in dit bestand.\n\nZolang het NUV niet is "
           "weggeschreven, blijft de reservekopie " +
           store + kSessionBackupSuffix +
           " bewaard en biedt de volgende start aan de vorige sessie te herstellen.";
}

// A store that another program run wrote while this session had the project open, kept
// beside the store before this session's store was written over it (or failed to be).
std::string KeptStoreText(const NUVKernel::KeptStore& kept) {
    std::string text = "Het NUV " + platform::NativePath(kept.store) +
                       " is door een ander programma weggeschreven nadat deze sessie het voor het "
                       "laatst las of wegschreef, bijvoorbeeld door de NUV Verkenner van een "
                       "andere gebruiker van dit project.\n\nHet NUV "
                       "van dat programma is bewaard als " +
                       platform::NativePath(kept.kept) + ".";
    if (kept.written) {
        text += "\nHet NUV van deze sessie is weggeschreven naar " +
                platform::NativePath(kept.store) + ".";
    }
    return text;
}

}  // namespace

bool WriteStoreAndReport() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    const session* current = global ? global->GetGlobalSession() : nullptr;
    if (!current) return true;
    const bool written = nuvWriteFile(0, nullptr, false) == 0;
    for (const NUVKernel::KeptStore& store : NUVKernel::TakeKeptStores()) {
        NoteStoreOfOtherRunKept();
        fw::ShowMessageBox(KeptStoreText(store), MB_OK | MB_ICONEXCLAMATION);
    }
    if (written) return true;
    const std::string store(current->storePath,
                            strnlen(current->storePath, sizeof current->storePath));
    fw::ShowMessageBox(StoreWriteFailedText(store), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

/*
 * Writes the open session's store and tells the user what came of it. WriteOwnStore runs
 * NUVKernel::WriteStore with a progress sized by the store's size before the write, then shows
 * every store another program run wrote that was kept aside, and passes the two names beside the
 * store to TellIfNameLeft. WriteStoreAndReport adds the failure message, and
 * StoreWriteFailedMessage puts the busy-writer reason before the general text. Without a session
 * nothing is written and the result is Written.
 */
#include "operations/storing/store_write.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "operations/failure_cause.h"
#include "operations/name_left.h"
#include "operations/project_files.h"
#include "operations/storing/store_write_progress.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace {

// Why the write failed, right after it failed. A project not read whole is never written, so
// the store is as it was at the open.
std::string StoreWriteFailedText(const std::string& storePath) {
    const int cause = StoreWriteFailure();
    const std::string store = platform::NativePath(storePath);
    const std::string failed =
        "Het NUV kon niet worden weggeschreven naar " + store + FailureCauseSuffix(cause) + ".";
    // A project not read whole leaves the store untouched, so no backup or restore is spoken of;
    // every other cause tells of the session backup beside the store.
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
    const std::string store = platform::NativePath(kept.store);
    std::string text =
        "Een ander programma, bijvoorbeeld de NUV verkenner van een andere "
        "gebruiker, heeft het NUV " +
        store +
        " weggeschreven nadat deze sessie het las of voor het laatst "
        "wegschreef.\n\n";
    // written tells whether this session's store now stands under the name: the other program's
    // changes are then only in the kept file; otherwise the kept file is just named.
    if (kept.written) {
        text += "Het NUV van deze sessie is nu weggeschreven naar " + store +
                ". De wijzigingen van het andere programma staan daar niet in: ze staan in het "
                "bewaarde bestand " +
                platform::NativePath(kept.kept) + ".";
    } else {
        text += "Het NUV van het andere programma is bewaard als " +
                platform::NativePath(kept.kept) + ".";
    }
    // A non-empty replaced names an earlier kept file of the same program that was removed, its
    // changes being in kept.kept as well.
    if (!kept.replaced.empty()) {
        text += "\n\nHet bestand " + platform::NativePath(kept.replaced) +
                ", dat eerder van hetzelfde programma was bewaard, is verwijderd: de wijzigingen "
                "daarin staan ook in " +
                platform::NativePath(kept.kept) + ".";
    }
    return text;
}

// Told before the store's own failure: why it was not written.
std::string OtherWriterBusyText() {
    return "Een ander programma, bijvoorbeeld de NUV verkenner van een andere gebruiker, was het "
           "NUV nog aan het wegschrijven. Deze sessie heeft daarop gewacht, maar het duurde te "
           "lang; het NUV is daarom niet overschreven.\n\n";
}

const session* OpenSession() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    return global ? global->GetGlobalSession() : nullptr;
}

// storePath is a fixed array that may be filled to its end without a terminating zero; strnlen
// stops at the array's size, so a full array gives all its bytes and nothing past them.
std::string StorePathOf(const session* s) {
    return std::string(s->storePath, strnlen(s->storePath, sizeof s->storePath));
}

}  // namespace

NUVKernel::StoreWriteResult WriteOwnStore() {
    const session* current = OpenSession();
    // No open session means no store to write, which counts as written, so callers go on.
    if (!current) return NUVKernel::StoreWriteResult::Written;
    // The size before the write sets the progress's total; a store not there yet gives 0.
    const std::optional<platform::FileInfo> last = platform::Stat(StorePathOf(current));
    NUVKernel::StoreWriteResult result;
    {
        StoreWriteProgress progress(last ? last->size : 0);
        result = NUVKernel::WriteStore(nullptr, false, &progress);
        if (result == NUVKernel::StoreWriteResult::Written) progress.Written();
    }
    // Kept stores are shown whether or not the write succeeded.
    for (const NUVKernel::KeptStore& store : NUVKernel::TakeKeptStores()) {
        fw::ShowMessageBox(KeptStoreText(store), MB_OK | MB_ICONEXCLAMATION);
    }
    const std::string store = StorePathOf(current);
    // Both names beside the store are checked after success and after failure.
    for (const std::string& beside : {StoreWriteCopyOf(store), store + kStoreWritersSuffix}) {
        TellIfNameLeft(platform::NativePath(beside));
    }
    return result;
}

std::string StoreWriteFailedMessage(NUVKernel::StoreWriteResult result,
                                    const std::string& storePath) {
    // OtherWriterBusy alone gets the reason in front, e.g. busy text, then the store's failure
    // text.
    const std::string reason =
        result == NUVKernel::StoreWriteResult::OtherWriterBusy ? OtherWriterBusyText() : "";
    return reason + StoreWriteFailedText(storePath);
}

bool WriteStoreAndReport() {
    // The session is taken before the write; a null one makes WriteOwnStore return Written, so
    // StorePathOf is never reached with null.
    const session* current = OpenSession();
    const NUVKernel::StoreWriteResult result = WriteOwnStore();
    if (result == NUVKernel::StoreWriteResult::Written) return true;
    fw::ShowMessageBox(StoreWriteFailedMessage(result, StorePathOf(current)),
                       MB_OK | MB_ICONEXCLAMATION);
    return false;
}

#include "operations/opening/session_restore.h"

#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/session_backup.h"
#include "nuvcore/store_keeping.h"
#include "nuvcore/write_failure.h"
#include "operations/deleting/deleted_stored_files.h"
#include "operations/deleting/empty_stored_file.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/opening/read_pump.h"
#include "operations/progress/progress_callback.h"
#include "operations/project/program_runs.h"
#include "operations/project_files.h"
#include "operations/stored_files/doc_temporaries.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace {

using NUVKernel::GlobalSession;

// Copies from over to, whole or not at all, and tells whether to is as it should be;
// platform::LastFailure tells why not. A missing source is no failure: a read copy that was
// never made has nothing to put back.
bool CopyOver(const std::string& from, const std::string& to) {
    return !platform::FileExists(from) || platform::CopyFileReplacing(from, to, false);
}

// Whether readCopy is there and of the session that backup began: a read copy made before the
// backup (left by a close or an answer to this question killed halfway) is of an earlier
// session, and never the restore's state.
bool ReadCopyOfTheBackup(const std::string& readCopy, const std::string& backup) {
    const std::optional<platform::FileInfo> read = platform::Stat(readCopy);
    const std::optional<platform::FileInfo> backedUp = platform::Stat(backup);
    return read && backedUp && read->creationTime >= backedUp->creationTime;
}

// Whether the file at path has the bytes of the file at like, as a copy that keeps the
// last-write time leaves them: the same size and last-write time.
bool SameBytesAs(const std::string& path, const std::string& like) {
    const std::optional<platform::FileInfo> a = platform::Stat(path);
    const std::optional<platform::FileInfo> b = platform::Stat(like);
    return !a || (b && a->size == b->size && a->writeTime == b->writeTime);
}

// The store that the restore put back, kept beside it: what the session restored (and any run
// after it) wrote is there still.
void TellKeptStores() {
    for (const NUVKernel::KeptStore& kept : NUVKernel::TakeKeptStores()) {
        fw::ShowMessageBox(
            "Het NUV " + platform::NativePath(kept.store) +
                " zoals het was voordat de vorige sessie werd hersteld, is bewaard "
                "als " +
                platform::NativePath(kept.kept) +
                ": wat na het begin van die sessie werd weggeschreven, staat daarin.",
            MB_OK);
    }
}

std::vector<document*> AllDocuments() {
    std::vector<document*> documents;
    NUVKernel::Session* wrapper = GlobalSession::Instance()->GetSessionWrapper();
    if (!wrapper) return documents;
    documents.reserve(wrapper->GetDocumentCount());
    wrapper->GetAllDocuments(documents);
    return documents;
}

std::string IdOf(const document* d) { return Text(d->id); }

// Reads the store file at path (the store, its session backup or its read copy, where it
// lies) into a new current session; true when it and the systematics read whole.
bool ReadsWhole(const std::string& systematics, const std::string& path, ISimpleCallBack* pump) {
    const session* s = nuvSetFile(systematics.c_str(), path.c_str(), false, true, pump);
    return s && s->loaded;
}

// Keeps the backup through the close, so that the next start asks again, and tells why.
void ReportKeptBackup(const std::string& why, const std::string& backup) {
    GlobalSession::Instance()->SetRemoveBackupFileOnClose(false);
    fw::ShowMessageBox(why + "\n\nDe reservekopie " + platform::NativePath(backup) +
                           " blijft bewaard; bij de volgende start wordt opnieuw gevraagd of u "
                           "de vorige sessie wilt herstellen.",
                       MB_OK);
}

void ReportFailedRestore(const RestoreProblem& problem, const std::string& backup) {
    const std::string why =
        problem.damagedFile.empty()
            ? ", omdat " + platform::NativePath(problem.unwrittenFile) +
                  " niet kon worden geschreven" + FailureCauseSuffix(problem.cause) + "."
            : ": " + platform::NativePath(problem.damagedFile) +
                  " kan niet volledig worden gelezen; er is niets gekopieerd of geleegd.";
    ReportKeptBackup("De vorige sessie kon niet worden hersteld" + why, backup);
}

}  // namespace

std::string RestoreQuestionText(platform::FileTime creationTime) {
    if (creationTime == 0) return "Wilt u de vorige sessie herstellen?";
    const platform::CalendarTime t = platform::LocalTime(creationTime);
    char text[128];
    std::snprintf(text, sizeof text, "Wilt u de vorige sessie van %d-%d-%d om %d:%.2d herstellen?",
                  t.day, t.month, t.year, t.hour, t.minute);
    return text;
}

void AskRestorePreviousSession(const std::string& projectPath, session*& ownSession,
                               IDualProgressCallBack& progress) {
    const std::string systematics = projectPath + kSystematicsFile;
    const std::string store = projectPath + kStoreFile;
    const std::string backup = store + kSessionBackupSuffix;

    const std::optional<platform::FileInfo> info = platform::Stat(backup);
    if (!info) {
        // The store is missing, or its backup could not be written (a full disk): without a
        // backup the session could not be restored, so the project is not opened.
        fw::ShowMessageBox(platform::FileExists(store)
                               ? "De reservekopie " + platform::NativePath(backup) +
                                     " kon niet worden gemaakt" +
                                     FailureCauseSuffix(NUVKernel::LastWriteError()) +
                                     ". Het NUV wordt niet geopend; er is niets gewijzigd."
                               : "Kan bestand " + platform::NativePath(store) + " niet vinden!",
                           MB_OK);
        EndProjectRunSign();
        fw::EndProcess(0);
    }
    const bool restore =
        fw::ShowMessageBox(RestoreQuestionText(info->creationTime), MB_YESNO) == IDYES;
    // Either answer holds the event loop while a store is read, the restore for seconds: the
    // question's box leaves the screen and the open's busy display is painted again before
    // the work starts.
    progress.Pump();
    ReadPump pump(progress);
    std::vector<LeftStoredFile> left;
    if (restore) {
        // The backup is read where it lies; it stays until the restore is done, and then
        // becomes a copy of the restored store.
        ReadsWhole(systematics, backup, &pump);
        ownSession = GlobalSession::Instance()->GetGlobalSession();
        const RestoreProblem problem = RestoreSessionFiles(projectPath, progress, left);
        TellKeptStores();
        if (problem.Any()) return ReportFailedRestore(problem, backup);
    } else if (platform::FileExists(store) && !ReadsWhole(systematics, store, &pump)) {
        // A store cut short or damaged never takes the place of the last whole copy of it.
        return ReportKeptBackup("Het NUV " + platform::NativePath(store) +
                                    " kan niet volledig worden gelezen; het is niet over de "
                                    "reservekopie gekopieerd.",
                                backup);
    }
    // Without the store the backup is the last whole copy of it.
    if (!platform::FileExists(store)) return;
    // The read copy is of the session the old backup began: beside the new backup it would make
    // a later restore drop what the store holds since, and after Yes it lists what this restore
    // left out. It goes before the backup is renewed, so that no moment has the new backup with
    // the old read copy; the open makes it anew. A backup that cannot be renewed stays as it was.
    const std::string readCopy = StoreReadCopyOf(store);
    if (platform::FileExists(readCopy) && !platform::DeleteFile(readCopy)) return;
    if (!NUVKernel::RenewSessionBackup(store)) return;
    NoteSessionBackupOfThisRun(backup);
    NoteLeftStoredFiles(store, left);
    EmptyDeletedStoredFiles(store, progress);
}

RestoreProblem RestoreSessionFiles(const std::string& projectPath, IDualProgressCallBack& progress,
                                   std::vector<LeftStoredFile>& left) {
    const session* current = GlobalSession::Instance()->GetGlobalSession();
    const std::string systematics = projectPath + kSystematicsFile;
    const std::string store = projectPath + kStoreFile;
    const std::string backup = store + kSessionBackupSuffix;
    const std::string readCopy = StoreReadCopyOf(store);
    const std::string doc = projectPath + "doc\\";
    if (!current || !current->loaded) return RestoreProblem::Damaged(backup);

    std::map<std::string, LeftStoredFile> backupDocuments;  // by id; the last one stands
    for (document* d : AllDocuments()) backupDocuments[IdOf(d)] = LeftStoredFileOf(d);
    // Without a read copy of the backup's session the backup is put back as it is and compared
    // with itself.
    const bool hasReadCopy = ReadCopyOfTheBackup(readCopy, backup);
    ReadPump pump(progress);
    if (hasReadCopy && !ReadsWhole(systematics, readCopy, &pump)) {
        return RestoreProblem::Damaged(readCopy);
    }
    // Every write of the restore is one step to the other runs; what the store holds now, where
    // the session restored (or a run after it) wrote it, is kept beside it before it is put back.
    NUVKernel::StoreTurn turn(store);
    if (!turn.Taken()) return RestoreProblem::Unwritten(store, kCauseOtherWriterBusy);
    if (!SameBytesAs(store, backup) && !turn.KeepStore()) {
        return RestoreProblem::Unwritten(store, platform::LastFailure());
    }
    const std::string& restored = hasReadCopy ? readCopy : backup;
    const struct {
        std::string from, to;
        bool inDoc;
    } copies[] = {
        {restored, store, false},
        {restored, projectPath + kStoreWriteCopyFile, false},
        {doc + "conversions.rbn", doc + "conversions.bin", true},
        {doc + "conversions.rxm", doc + "conversions.xml", true},
    };
    for (const auto& copy : copies) {
        platform::ClearLastFailure();
        if (!(copy.inDoc ? CopyWithinDocFolder(copy.from, copy.to) : CopyOver(copy.from, copy.to)))
            return RestoreProblem::Unwritten(copy.to, platform::LastFailure());
        progress.Pump();
    }

    std::set<std::string> readCopyIds;
    std::vector<document*> toDestroy;
    std::set<document*> destroying;
    for (document* d : AllDocuments()) {
        readCopyIds.insert(IdOf(d));
        if (!backupDocuments.count(IdOf(d)) && destroying.insert(d).second) toDestroy.push_back(d);
    }
    for (document* d : toDestroy) {
        left.push_back(LeftStoredFileOf(d));
        GlobalSession::Instance()->DestroyFile(d, false);
    }
    progress.Pump();
    // The session was read where the read copy lies; the store is written from it.
    if (nuvWriteFile(0, store.c_str(), false) != 0) {
        return RestoreProblem::Unwritten(store, StoreWriteFailure());
    }
    for (const auto& [id, file] : backupDocuments) {
        if (!readCopyIds.count(id)) left.push_back(file);
    }
    return {};
}

#include "operations/session_restore.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/empty_stored_file.h"
#include "operations/kernel_text.h"
#include "operations/progress_callback.h"
#include "operations/project_files.h"
#include "operations/read_pump.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace {

using NUVKernel::GlobalSession;

// Copies from over to, whole or not at all, and tells whether to is as it should be. A missing
// source is no failure: a read copy or conversions backup that was never made has nothing to
// put back.
bool CopyOver(const std::string& from, const std::string& to) {
    return !platform::FileExists(from) || platform::CopyFileReplacing(from, to, false);
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

// path with its last three characters replaced by extension, or "" when it is too short.
std::string WithExtension(const std::string& path, const char* extension) {
    return path.size() < 3 ? std::string() : path.substr(0, path.size() - 3) + extension;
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

// A restore that could not write failedFile keeps the backup through the close, so that the
// next start asks again.
void ReportFailedRestore(const std::string& failedFile, const std::string& backup) {
    GlobalSession::Instance()->SetRemoveBackupFileOnClose(false);
    fw::ShowMessageBox("De vorige sessie kon niet worden hersteld: " +
                           platform::NativePath(failedFile) +
                           " kon niet worden geschreven.\n\nDe reservekopie " +
                           platform::NativePath(backup) +
                           " blijft bewaard; bij de volgende start wordt opnieuw gevraagd of u "
                           "de vorige sessie wilt herstellen.",
                       MB_OK);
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
        fw::ShowMessageBox("Kan bestand " + platform::NativePath(store) + " niet vinden!", MB_OK);
        fw::EndProcess(0);
    }
    if (fw::ShowMessageBox(RestoreQuestionText(info->creationTime), MB_YESNO) == IDYES) {
        // The restore holds the event loop for seconds: the question's box leaves the screen
        // and the open's busy display is painted again before the work starts.
        progress.Pump();
        // The backup stays until the restore is done; then it becomes a copy of the store.
        if (!CopyOver(backup, store)) return ReportFailedRestore(store, backup);
        ReadPump pump(progress);
        ownSession = nuvSetFile(systematics.c_str(), store.c_str(), false, true, &pump);
        const std::string failed = RestoreSessionFiles(progress);
        if (!failed.empty()) return ReportFailedRestore(failed, backup);
    }
    // Without the store the backup is the last whole copy of it. A backup that cannot be
    // renewed stays as it was.
    if (platform::FileExists(store)) CopyOver(store, backup);
}

std::string RestoreSessionFiles(IDualProgressCallBack& progress) {
    session* current = GlobalSession::Instance()->GetGlobalSession();
    if (!current) return std::string();
    const std::string store = FieldText(current->storePath, sizeof current->storePath);
    const std::string readCopy = WithExtension(store, "rcp");
    const std::string writeCopy = WithExtension(store, "cpy");
    const std::string root = FieldText(current->projectRoot, sizeof current->projectRoot);
    if (readCopy.empty()) return std::string();

    std::map<std::string, std::string> backupDocuments;  // id -> stored file; the last one stands
    for (document* d : AllDocuments()) backupDocuments[IdOf(d)] = nuvGetDocumentPath(d);

    const std::pair<std::string, std::string> copies[] = {
        {readCopy, store},
        {readCopy, writeCopy},
        {root + "doc\\conversions.rbn", root + "doc\\conversions.bin"},
        {root + "doc\\conversions.rxm", root + "doc\\conversions.xml"},
    };
    for (const auto& [from, to] : copies) {
        if (!CopyOver(from, to)) return to;
        progress.Pump();
    }

    ReadPump pump(progress);
    nuvSetFile((root + kSystematicsFile).c_str(), store.c_str(), true, true, &pump);
    std::set<std::string> readCopyIds;
    std::vector<document*> toDestroy;
    std::set<document*> destroying;
    for (document* d : AllDocuments()) {
        readCopyIds.insert(IdOf(d));
        if (!backupDocuments.count(IdOf(d)) && destroying.insert(d).second) toDestroy.push_back(d);
    }
    // The stored files are emptied only once the store that no longer names them is written.
    std::set<std::string> toEmpty;
    for (document* d : toDestroy) {
        toEmpty.insert(nuvGetDocumentPath(d));
        GlobalSession::Instance()->DestroyFile(d, false);
    }
    progress.Pump();
    if (nuvWriteFile(0, nullptr, false) != 0) return store;

    for (const auto& [id, path] : backupDocuments) {
        if (!readCopyIds.count(id) && !path.empty()) toEmpty.insert(path);
    }
    for (const std::string& path : toEmpty) EmptyStoredFile(path);
    return std::string();
}

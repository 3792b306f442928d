#include "operations/opening/project_open.h"

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/release_log.h"
#include "nuvcore/session_backup.h"
#include "nuvcore/unread_project_file.h"
#include "operations/closing/closing_store_write.h"
#include "operations/name_left.h"
#include "operations/opening/browse_folder.h"
#include "operations/opening/marker_file.h"
#include "operations/opening/read_pump.h"
#include "operations/opening/session_restore.h"
#include "operations/opening/template_editor_request.h"
#include "operations/progress/progress_host.h"
#include "operations/project/path_length.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/project_files.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/doc_temporaries.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace {

std::string WithBackslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

void TestRoleMarkers(const std::string& folder) {
    zipAllowed = MarkerPresent(folder + "\\ENABLEZIP");
    userRole = MarkerPresent(folder + "\\BEHEERDER") ? 1 : 2;
    if (MarkerPresent(folder + "\\SUPERBEHEERDER")) {
        userRole = 1;
        superAdministrator = 1;
    } else {
        superAdministrator = 2;
    }
}

// Tells of each template file that is missing; true when none is.
bool TemplateFilesPresent(const std::string& folder) {
    bool complete = true;
    for (const char* name : kTemplateFiles) {
        if (MarkerPresent(folder + "\\" + kTemplateFolder + name)) continue;
        fw::ShowMessageBox(
            std::string(name) + " file is not available, cannot be fixed automatically.", MB_OK);
        complete = false;
    }
    return complete;
}

void CreateStoreFolders(const std::string& folder) {
    for (const char* name : {"sys", "doc"}) platform::CreateDirectory(folder + "\\" + name);
}

// The folders of the flat numbering's stored files, in the doc folder as the open found it.
void CreateStoredFileFolders(const std::string& folder) {
    const DocFolder* doc = OpenProjectDocFolder();
    if (!doc || !doc->Fault().empty()) return;
    for (const char* name : {"00", "00\\00", "00\\00\\00"}) {
        platform::CreateNativeDirectory(doc->SystemPath(folder + "\\doc\\" + name));
    }
}

// Tells, before the user can work, of a project file that is there but that the read could not
// take whole: the session may lack what the files hold, and the kernel writes none of it over
// the store. A missing file is no damage to tell of: without its templates an ordinary user's
// project opens without types and without a word.
void ReportUnreadProjectFile(const std::string& store) {
    const std::string unread = NUVKernel::UnreadProjectFile();
    if (unread.empty() || !platform::FileExists(unread)) return;
    const bool isStore = unread == store;
    fw::ShowMessageBox(
        (isStore ? "Het NUV " : "Het bestand ") + platform::NativePath(unread) +
            " kon bij het openen niet (volledig) worden gelezen; wat er nu getoond wordt, is "
            "mogelijk onvolledig.\n\nNiets van deze sessie wordt " +
            (isStore ? "in dit bestand weggeschreven; het blijft zoals het is."
                     : "in het NUV " + platform::NativePath(store) +
                           " weggeschreven; dat bestand blijft zoals het is."),
        MB_OK | MB_ICONEXCLAMATION);
}

// The folder the user picks, taken as the one last selected; a cancelled browser ends the
// process.
std::string PickServerProject() {
    const std::string chosen = ChooseFolder("Locate Client NUV application");
    if (chosen.empty()) fw::EndProcess(0);
    return chosen;
}

// The template editor takes a picked folder that holds its marker and a systematics.
bool HandedToTemplateEditor(const std::string& folder) {
    const std::unique_ptr<DualProgressCallback> busy = NewProgressDisplay();
    busy->ShowBusy(kLoadingText);
    const std::string systematics = folder + "\\" + kSystematicsFile;
    if (!MarkerPresent(folder + "\\SJABLOONBEHEERDER") || !MarkerPresent(systematics)) return false;
    SetTemplateEditorPath(systematics);
    return true;
}

// The backup and the read copy this open made or renewed are of the store as it was read, also
// where another run wrote the store between the backup's copy and the read.
void BackUpWhatWasRead(const std::string& store) {
    NUVKernel::MatchSessionBackupToRead(store);
    NoteSessionBackupOfThisRun(store + kSessionBackupSuffix);
    TellIfNameLeft(platform::NativePath(StoreReadCopyOf(store)));
}

// Another run has the project open: the backup is of a session that may still run, or ended
// while that run had the project open; undoing it would undo what a running session wrote.
void TellBackupOfSessionNotRestored(const std::string& backup) {
    fw::ShowMessageBox(
        "Het NUV is op dit moment ook geopend door een ander programma, bijvoorbeeld de NUV "
        "verkenner van een andere gebruiker.\n\nDe reservekopie " +
            platform::NativePath(backup) +
            " is van een sessie die nog loopt, of die niet in orde is afgesloten terwijl het "
            "andere programma het NUV al open had. Zolang een ander programma het NUV open heeft, "
            "wordt die sessie niet hersteld: het NUV wordt geopend zoals het nu is, en de "
            "reservekopie blijft bewaard.",
        MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

ProjectLocation WorkingDirectoryLocation() {
    std::string folder = platform::CurrentDirectory();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return {folder, WithBackslash(folder)};
}

std::optional<ProjectLocation> LocateProject() {
    if (!MarkerPresent("SERVER")) return WorkingDirectoryLocation();
    const std::string picked = PickServerProject();
    if (HandedToTemplateEditor(picked)) return std::nullopt;
    return ProjectLocation{picked, picked};
}

bool OpenProject(const ProjectLocation& location, IDualProgressCallBack& progress,
                 const std::function<void()>& readViewSettings) {
    const std::string& folder = location.folder;
    saveInfoPath = folder + "\\saveinfo.xml";
    settingsPath = folder + "\\settings.ini";
    if (readViewSettings) readViewSettings();
    TestRoleMarkers(folder);
    if (IsAdministrator()) {
        if (!TemplateFilesPresent(folder)) return false;
        CreateStoreFolders(folder);
    }
    FindOpenProjectDocFolder(folder);
    if (IsAdministrator()) CreateStoredFileFolders(folder);
    NUVKernel::ReleaseLog* log = NUVKernel::ReleaseLog::Instance();
    log->LogOn("errors");
    log->LogOn("utils");

    OpenProjectFolder(location.path, progress);

    ReadPump pumper(progress);
    startDirectory = platform::CurrentDirectory();
    const std::string systematics = folder + "\\" + kSystematicsFile;
    const std::string store = folder + "\\" + kStoreFile;
    // Only a run whose session the backup is makes the read copy that goes with it.
    const bool ownBackup = SessionBackupIsThisRuns();
    ownSession = nuvSetFile(systematics.c_str(), store.c_str(), ownBackup, true, &pumper);
    if (ownBackup) BackUpWhatWasRead(store);
    ReportUnreadProjectFile(store);
    if (IsAdministrator() && !NUVKernel::UnreadProjectFile().empty()) NoteSessionAsOpened(progress);
    return true;
}

bool OpenProjectFolder(const std::string& projectPath, IDualProgressCallBack& progress) {
    if (projectPath.empty()) return false;
    const std::string folder = WithBackslash(projectPath);
    if (!CheckPathLength(projectPath, "huidige", "openen", "stoppen")) fw::EndProcess(0);
    // Seen by every other run before anything of the project is read.
    BeginProjectRun(folder);

    const std::string store = folder + kStoreFile;
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->setLockedFile(store);
    if (global->hasLock()) {
        const int answer = fw::ShowMessageBox(
            "Het door u geselecteerde NUV is mogelijk al geopend door\neen andere gebruiker.\n\n"
            "Indien u zeker weet dat dit niet het geval is kunt u doorgaan\nmet openen van dit NUV.\n\n"
            "Wilt u het NUV openen druk op <JA>, wilt u stoppen druk\nop <NEE>.\n\n"
            "WAARSCHUWING: Het openen van een NUV door meerdere\ngebruikers tegelijk kan leiden tot "
            "verlies van data.",
            MB_YESNO);
        if (answer == IDNO) {
            EndProjectRunSign();
            fw::EndProcess(0);
        }
        global->removeLock();
    }
    RemoveStaleDocTemporaries(folder);
    const std::string backup = store + kSessionBackupSuffix;
    if (OtherProgramRunOpen(store) && platform::FileExists(backup)) {
        global->Set12File(store, false);
        TellBackupOfSessionNotRestored(backup);
        return false;
    }
    // A read copy without its backup is of a session that has ended: it never goes with the
    // backup made now.
    const std::string readCopy = StoreReadCopyOf(store);
    if (!platform::FileExists(backup) && platform::FileExists(readCopy))
        platform::DeleteFile(readCopy);
    if (!global->Set12File(store, true)) {
        AskRestorePreviousSession(folder, ownSession, progress);
        return false;
    }
    NoteSessionBackupOfThisRun(backup);
    // The conversions record as it was at the start of this session; none yet is fine. The copy
    // takes the place of what stands under its name, and never writes through a link there.
    const std::string doc = folder + "doc\\";
    for (const auto& [record, copy] : {std::pair{"conversions.bin", "conversions.rbn"},
                                       {"conversions.xml", "conversions.rxm"}}) {
        if (!CopyWithinDocFolder(doc + record, doc + copy))
            TellIfNameLeft(SystemPathOfDocFile(doc + copy));
    }
    return true;
}

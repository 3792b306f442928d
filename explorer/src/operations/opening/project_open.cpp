#include "operations/opening/project_open.h"

#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/release_log.h"
#include "nuvcore/unread_project_file.h"
#include "operations/browse_folder.h"
#include "operations/doc_temporaries.h"
#include "operations/marker_file.h"
#include "operations/other_program_runs.h"
#include "operations/path_length.h"
#include "operations/progress_host.h"
#include "operations/project_files.h"
#include "operations/project_state.h"
#include "operations/opening/read_pump.h"
#include "operations/opening/session_restore.h"
#include "operations/opening/template_editor_request.h"
#include "platform/file_system.h"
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
    for (const char* name : {"sys", "doc", "doc\\00", "doc\\00\\00", "doc\\00\\00\\00"}) {
        platform::CreateDirectory(folder + "\\" + name);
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
    NUVKernel::ReleaseLog* log = NUVKernel::ReleaseLog::Instance();
    log->LogOn("errors");
    log->LogOn("utils");

    OpenProjectFolder(location.path, progress);

    ReadPump pumper(progress);
    startDirectory = platform::CurrentDirectory();
    const std::string systematics = folder + "\\" + kSystematicsFile;
    const std::string store = folder + "\\" + kStoreFile;
    ownSession = nuvSetFile(systematics.c_str(), store.c_str(), true, true, &pumper);
    ReportUnreadProjectFile(store);
    return true;
}

bool OpenProjectFolder(const std::string& projectPath, IDualProgressCallBack& progress) {
    if (projectPath.empty()) return false;
    const std::string folder = WithBackslash(projectPath);
    if (!CheckPathLength(projectPath, "huidige", "openen", "stoppen")) fw::EndProcess(0);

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
        if (answer == IDNO) fw::EndProcess(0);
        global->removeLock();
        NoteProjectLockWasFresh();
    }
    RemoveStaleDocTemporaries(folder);
    const std::string backup = store + kSessionBackupSuffix;
    if (!global->Set12File(store, true)) {
        AskRestorePreviousSession(folder, ownSession, progress);
        NoteSessionBackupOfThisRun(backup);
        return false;
    }
    NoteSessionBackupOfThisRun(backup);
    // The conversions record as it was at the start of this session; none yet is fine. The copy
    // takes the place of what stands under its name, and never writes through a link there.
    const std::string doc = folder + "doc\\";
    const std::string temporaries = DocTemporariesFolder(doc);
    platform::CopyFileReplacing(doc + "conversions.bin", doc + "conversions.rbn", false, temporaries);
    platform::CopyFileReplacing(doc + "conversions.xml", doc + "conversions.rxm", false, temporaries);
    return true;
}

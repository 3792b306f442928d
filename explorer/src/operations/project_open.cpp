// Opening the project: the document list's first initial update runs the whole open, from the
// marker files and the role flags through the lock and the session backup to the reading of
// the project and the first column build.
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <iterator>

#include "framework/bitmap.h"
#include "operations/browse_folder.h"
#include "panes/button_panel.h"
#include "framework/document.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "frame/main_frame.h"
#include "operations/marker_file.h"
#include "app/nuv_app.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/release_log.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "operations/path_length.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "frame/private_messages.h"
#include "framework/process_control.h"
#include "operations/progress.h"
#include "operations/project_files.h"
#include "operations/project_state.h"
#include "framework/prompts.h"
#include "res/resource.h"
#include "operations/session_restore.h"
#include "app/splash_screen.h"
#include "frame/view_settings.h"

namespace {

constexpr const char* kLockIconKey = ".@nuv_locked@";
constexpr const char* kBusyText = "Loading...";

// Repaints the progress window on every 15th element the kernel reads.
struct Pumper : ISimpleCallBack {
    explicit Pumper(IDualProgressCallBack* p) : progress(p) {}
    void CallBack() override {
        if (--countdown > 0) return;
        countdown = 15;
        progress->Pump();
    }
    IDualProgressCallBack* progress;
    int countdown = 15;
};

// The working directory as the system names it: without a separator at its end but for the
// root.
std::string WorkingDirectory() {
    std::string folder = platform::CurrentDirectory();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string WithBackslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

// The lock bitmap as an icon that is opaque everywhere.
QIcon LockIcon() {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_LOCKED)) return QIcon();
    return QIcon(QPixmap::fromImage(bitmap.Image().convertToFormat(QImage::Format_RGB32)));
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
        fw::ShowMessageBox(std::string(name) + " file is not available, cannot be fixed automatically.",
                           MB_OK);
        complete = false;
    }
    return complete;
}

void CreateStoreFolders(const std::string& folder) {
    for (const char* name : {"sys", "doc", "doc\\00", "doc\\00\\00", "doc\\00\\00\\00"}) {
        platform::CreateDirectory(folder + "\\" + name);
    }
}

// Server mode: the user picks the project folder. False when the folder is handed to the
// template editor instead; a cancelled dialog ends the process.
bool PickServerProject(CWnd* list, std::string& projectFolder, std::string& projectPath) {
    fw::FolderBrowseRequest request = BrowseRequestWithCallback("Locate Client NUV application");
    const std::string chosen = fw::ShowBrowseFolder(request);
    if (chosen.empty()) fw::EndProcess(0);
    // The folder chosen is the one last selected.
    BrowseFolderCallback(nullptr, BrowseEvent::SelectionChanged, chosen);
    projectFolder = browsedFolder;
    {
        DualProgressCallback busy(list);
        busy.ShowBusy(kBusyText);
        const std::string systematics = projectFolder + "\\" + kSystematicsFile;
        if (MarkerPresent(projectFolder + "\\SJABLOONBEHEERDER") && MarkerPresent(systematics)) {
            SetTemplateEditorPath(systematics);
            return false;
        }
    }
    projectPath = browsedFolder;
    return true;
}

}  // namespace

void CRightView::OnInitialUpdate() {
    if (CDocument* document = GetDocument()) document->SetTitle("NUV verkenner");
    const bool opened = columnsBuilt;
    std::fill(std::begin(listDocuments), std::end(listDocuments), nullptr);
    std::fill(std::begin(rowOrder), std::end(rowOrder), 0);
    std::fill(std::begin(sortScratch), std::end(sortScratch), 0);
    SplashHolder splash(pMainFrame);
    LoadView(false);
    // A later initial update (after each dropped file) finds rows on show: they are listed
    // again, so that each row still names its document.
    if (opened) FillList();
}

void CRightView::LoadView(bool reload) {
    selectedDocuments[0] = nullptr;
    selectedCount = 0;
    saveFocus = 1;
    if (reload) {
        columnsBuilt = false;
    } else if (columnsBuilt) {
        return;
    }

    shellList.Reset();
    const QIcon lock = LockIcon();
    lockIconIndex = shellList.AddIcon(lock, lock, std::string(), kLockIconKey);
    m_list.SetImageList(&shellList.SmallImages());
    m_list.ModifyStyle(0, LVS_REPORT | LVS_EDITLABELS);
    MeasureListWidth();

    std::string projectFolder = WorkingDirectory();
    std::string projectPath = WithBackslash(projectFolder);
    if (MarkerPresent("SERVER") && !PickServerProject(this, projectFolder, projectPath)) return;

    DualProgressCallback progress(this);
    progress.ShowBusy(kBusyText);

    saveInfoPath = projectFolder + "\\saveinfo.xml";
    settingsPath = projectFolder + "\\settings.ini";
    ReadViewSettingsIntoPanes();
    TestRoleMarkers(projectFolder);
    if (IsAdministrator()) {
        if (!TemplateFilesPresent(projectFolder)) return;
        CreateStoreFolders(projectFolder);
    }
    NUVKernel::ReleaseLog* log = NUVKernel::ReleaseLog::Instance();
    log->LogOn("errors");
    log->LogOn("utils");

    OpenProjectFolder(projectPath);

    Pumper pumper(&progress);
    const std::string systematics = projectFolder + "\\" + kSystematicsFile;
    const std::string store = projectFolder + "\\" + kStoreFile;
    ownSession = nuvSetFile(systematics.c_str(), store.c_str(), true, true, &pumper);

    SendToPane(pMainFrame, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_CONTENT);
    SendToPane(pButtonPanel, ID_UPDATE_CONTENT);

    elementColumnCount = 0;
    BuildColumns();
    savedColumnWidthCount = 0;
}

bool CRightView::OpenProjectFolder(const std::string& projectPath) {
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
    }
    if (!global->Set12File(store, true)) {
        AskRestorePreviousSession(folder, ownSession);
        return false;
    }
    // The conversions record as it was at the start of this session; none yet is fine.
    platform::CopyFile(folder + "doc\\conversions.bin", folder + "doc\\conversions.rbn", false);
    platform::CopyFile(folder + "doc\\conversions.xml", folder + "doc\\conversions.rxm", false);
    return true;
}

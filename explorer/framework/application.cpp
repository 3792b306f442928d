/*
 * Implements the application object. The constructor records itself as the global instance and
 * maps the New and Exit commands. Run splits off the arguments and drives InitInstance, the event
 * loop and ExitInstance. The shell-command helpers turn parsed arguments into calls on the single
 * document template, and profile calls go to the member profile, which ExitInstance saves.
 */
#include "framework/application.h"

#include <QApplication>

#include "framework/command_line_info.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/window.h"
#include "framework/resources.h"

namespace {
// Set by the constructor; the destructor clears it only while it still points at the object being
// destroyed, so destroying an older object does not drop a newer one.
CWinApp* theApplication = nullptr;
}

CWinApp* AfxGetApp() {
    return theApplication;
}

CWinApp::CWinApp() {
    theApplication = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp() {
    if (theApplication == this) theApplication = nullptr;
}

int CWinApp::Run(int argc, char** argv) {
    // Skips argv[0]; with argc 0 both ends are argv and the list is empty. Example: argc 3 keeps
    // argv[1] and argv[2].
    m_arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    m_title = fw::LoadString(AFX_IDS_APP_TITLE);
    if (!InitInstance()) {
        if (m_pMainWnd) m_pMainWnd->DestroyWindow();
        return ExitInstance();
    }
    // Reached only when InitInstance succeeded; both paths end in ExitInstance, so the profile is
    // saved either way.
    QApplication::exec();
    return ExitInstance();
}

std::string CWinApp::GetTitle() const {
    // Falls back to the resource string while Run has not yet filled the title, or when it is
    // empty.
    return m_title.empty() ? fw::LoadString(AFX_IDS_APP_TITLE) : m_title;
}

int CWinApp::ExitInstance() {
    m_profile.Save();
    return 0;
}

void CWinApp::SetRegistryKey(const std::string& key) {
    m_profile.SetKey(key, GetTitle());
}

void CWinApp::LoadStdProfileSettings(int recentFileCount) {
    m_profile.Load(recentFileCount);
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) {
    m_template.reset(docTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& argument = m_arguments[i];
        // A switch loses its first character, so "/p" reaches ParseParam as "p"; isLast is true
        // only for the final argument.
        bool isFlag = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        const char* param = argument.c_str() + (isFlag ? 1 : 0);
        info.ParseParam(param, isFlag, i + 1 == m_arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // Success means a main window exists after the new document was made; a template that made
        // none makes start-up fail.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::OnFileNew() {
    // Does nothing without a template; a null path asks the template for a new, unnamed document.
    if (m_template) m_template->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) m_pMainWnd->PostMessage(WM_CLOSE);
}

CDocument* CWinApp::OpenDocumentFile(const char* path, bool addToRecentList) {
    // A null path answers null here instead of making a new document as OnFileNew does.
    if (!m_template || !path) return nullptr;
    return m_template->OpenDocumentFile(path, addToRecentList);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    m_profile.AddRecentFile(path);
}

void CWinApp::CloseAllDocuments(bool) {
    if (m_template) m_template->CloseAllDocuments();
}

/*
 * Drives start-up. InitInstance installs the operation dialogs and reads the settings, then either
 * hands over to lenvic or adds the document template, processes the command line and shows the
 * main window. The editor request is checked again after ProcessShellCommand, because parsing the
 * command line can ask for it.
 */
#include "app/nuv_app.h"

#include "app/about_dlg.h"
#include "app/nuv_cmd_line_info.h"
#include "app/nuv_doc.h"
#include "app/nuv_view.h"
#include "app/operation_windows.h"
#include "app/text_compare.h"
#include "frame/main_frame.h"
#include "frame/private_messages.h"
#include "framework/doc_template.h"
#include "framework/process_control.h"
#include "framework/prompts.h"
#include "operations/opening/marker_file.h"
#include "operations/project_files.h"
#include "platform/path.h"
#include "res/resource.h"

// The one application object; main runs it through theApp.Run.
CNuvApp theApp;

void ResetApplicationState() {
    templateEditorMode = false;
    templateEditorPath.clear();
    theApp.SetArguments({});
}

CNuvApp::CNuvApp() {
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

// Returning FALSE ends the run without a main window; both template-editor paths do so whether or
// not lenvic started.
BOOL CNuvApp::InitInstance() {
    InstallOperationWindows();
    EnableControlContainer();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    NUVCmdLineInfo commandLine;
    // Checked before the template is added, so a marker or a /lenvic argument means no project is
    // opened.
    if (TemplateEditorRequested()) {
        StartTemplateEditor();
        return FALSE;
    }
    AddNuvDocTemplate();
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine)) return FALSE;
    if (TemplateEditorRequested()) {
        StartTemplateEditor();
        return FALSE;
    }
    m_pMainWnd->DragAcceptFiles();
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SendMessage(ID_VIEW_ADD_BUTTONS, 0, 0);
    return TRUE;
}

// The template's open would make the views begin anew, the folder tree collapsed to its roots,
// and would give the document the file's path and name.
CDocument* CNuvApp::OpenDocumentFile(const char* path, bool addToRecentList) {
    CSingleDocTemplate* docTemplate = GetDocTemplate();
    CDocument* document = docTemplate ? docTemplate->GetOnlyDocument() : nullptr;
    // Without a document yet, or with a null path, the base open runs. After that, the existing
    // document's OnOpenDocument adds the file, and the same document is returned, or null if it
    // refused.
    if (!document || !path) return CWinApp::OpenDocumentFile(path, addToRecentList);
    return document->OnOpenDocument(path) ? document : nullptr;
}

bool CNuvApp::TemplateEditorRequested() {
    if (templateEditorMode) return true;
    // The marker wins over the arguments; both set the path to kSystematicsFile, which becomes
    // lenvic's argument.
    if (MarkerPresent("SJABLOONBEHEERDER")) {
        SetTemplateEditorPath(kSystematicsFile);
        return true;
    }
    for (const std::string& argument : Arguments()) {
        if (EqualsIgnoringCase(argument, "/lenvic") || EqualsIgnoringCase(argument, "/sjabloon")) {
            SetTemplateEditorPath(kSystematicsFile);
            return true;
        }
    }
    return false;
}

void CNuvApp::StartTemplateEditor() {
    std::vector<std::string> arguments;
    if (!templateEditorPath.empty()) arguments.push_back(platform::NativePath(templateEditorPath));
    // A successful start ends here; the message below appears only when the start fails.
    if (fw::StartProgram("lenvic", arguments)) return;
    fw::ShowMessageBox(
        "De sjablooneditor lenvic kon niet worden gestart: het programma is niet gevonden in de "
        "mappen van PATH, of het mag niet worden uitgevoerd.\n\nDe NUV verkenner wordt "
        "afgesloten.",
        MB_OK | MB_ICONEXCLAMATION);
}

void CNuvApp::AddNuvDocTemplate() {
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return static_cast<CDocument*>(new CNuvDoc); },
        [] { return static_cast<CFrameWnd*>(new CMainFrame); },
        [] { return static_cast<CView*>(new CNuvView); }));
}

void CNuvApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

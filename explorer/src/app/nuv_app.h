#pragma once
// The application: start-up, and the hand-over to the template editor lenvic.
#include <string>

#include "framework/application.h"
#include "operations/opening/template_editor_request.h"

// No template-editor request and no command-line arguments, as at the start of the program.
void ResetApplicationState();

class CNuvApp : public CWinApp {
public:
    CNuvApp();
    BOOL InitInstance() override;
    // A request comes from an earlier recognition, the marker SJABLOONBEHEERDER in the
    // working directory, or an argument "/lenvic" or "/sjabloon" in any letter case.
    bool TemplateEditorRequested();
    // Starts lenvic detached with the template path as its one argument (none when the path
    // is empty). When it cannot be started the user is told; the run ends either way.
    void StartTemplateEditor();
    // The single-document template of CNuvDoc, CMainFrame and CNuvView.
    void AddNuvDocTemplate();
    // Once the document is there, a file opened (dropped on the window) is only added to the
    // project: the document keeps its path and title, and the panes what they show.
    CDocument* OpenDocumentFile(const char* path, bool addToRecentList = true) override;

private:
    void OnAppAbout();
};

extern CNuvApp theApp;

#pragma once
// The application object: one per program, made before start-up. It keeps the program's
// arguments, its title (string AFX_IDS_APP_TITLE), its profile, its one document template
// and its main window, runs the start-up through InitInstance and then the event loop.
#include <memory>
#include <string>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/profile.h"

class CCommandLineInfo;
class CDocument;
class CSingleDocTemplate;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Runs the program: InitInstance, then the event loop while it answers TRUE. When it
    // answers FALSE a main window that exists is destroyed. Answers the exit code.
    int Run(int argc, char** argv);
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();

    // The arguments after the program name.
    const std::vector<std::string>& Arguments() const { return m_arguments; }
    void SetArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    std::string GetTitle() const;

    // Controls of other component models are not used on this platform.
    void EnableControlContainer() {}
    void SetRegistryKey(const std::string& key);
    void LoadStdProfileSettings(int recentFileCount = 4);
    fw::Profile& GetProfile() { return m_profile; }

    void AddDocTemplate(CSingleDocTemplate* docTemplate);  // the application owns it
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // The template's document opening the file at path, also when it is the path of the
    // document open already: every open reaches the document. Null when it cannot be opened.
    virtual CDocument* OpenDocumentFile(const char* path, bool addToRecentList = true);
    virtual void AddToRecentFileList(const std::string& path);
    void CloseAllDocuments(bool endSession);

    void OnFileNew();
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;

private:
    std::vector<std::string> m_arguments;
    std::string m_title;
    fw::Profile m_profile;
    std::unique_ptr<CSingleDocTemplate> m_template;
};

// The one application object.
CWinApp* AfxGetApp();

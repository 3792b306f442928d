#include "explorer_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include "panes/document_list/document_list.h"
#include "frame/main_frame.h"
#include "app/nuv_app.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "frame/pane_pointers.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "framework/process_control.h"
#include "operations/project_state.h"
#include "frame/view_state.h"

namespace {

std::string Head(const std::string& kind, const std::string& id, const std::string& description) {
    return "  <" + kind + " id=\"" + id + "\">\n    <description>" + description +
           "</description>\n    <startDate>2006-03-02</startDate>\n    <endDate>2999-12-31</endDate>\n"
           "    <state>active</state>\n    <dateLamu>2006-03-02</dateLamu>\n"
           "    <userLamu>user</userLamu>\n";
}

std::string IndexingType(const std::string& kind, const std::string& id, const std::string& description) {
    return Head(kind, id, description) +
           "    <complexElements>\n      <ComplexElementTypeRef idref=\"Kenmerk\"/>\n"
           "    </complexElements>\n  </" + kind + ">\n";
}

std::string Systematics() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<nuvXML_NUV_Systematics xmlns=\"http://www.nuvverkenner.nl/schemas/20051212\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20051212 c:\\_3.xsd\">\n" +
           Head("UserDefinedType", "Tekst", "Tekst") + "    <baseType>STRING</baseType>\n  </UserDefinedType>\n" +
           Head("SimpleElementType", "onderwerp", "Onderwerp") +
           "    <userDefinedType>\n      <UserDefinedTypeRef idref=\"Tekst\"/>\n    </userDefinedType>\n"
           "  </SimpleElementType>\n" +
           Head("ComplexElementType", "Kenmerk", "Kenmerk") +
           "    <simpleElements>\n      <SimpleElementTypeRef idref=\"onderwerp\"/>\n    </simpleElements>\n"
           "  </ComplexElementType>\n" +
           IndexingType("BaseIndexType", "Project", "Projectmappen") +
           IndexingType("SubIndexType", "Dossier", "Dossiers") +
           IndexingType("SubIndexType", "Jaar", "Jaren") +
           IndexingType("DocumentType", "Brief", "Brieven") +
           IndexingType("DocumentType", "Nota", "Notities") + "</nuvXML_NUV_Systematics>";
}

std::string StoreDocument(const std::string& kind, const std::string& uid, const std::string& number,
                          const std::string& name) {
    return "\t<" + kind + " id=\"" + uid + "\">\n\t\t<id>" + number +
           "</id>\n\t\t<path>doc\\00\\00\\00\\</path>\n\t\t<startDate>2006-03-02</startDate>\n"
           "\t\t<endDate>2999-12-31</endDate>\n\t\t<state>active</state>\n"
           "\t\t<dateLamu>2006-03-02</dateLamu>\n\t\t<userLamu>QOR_NUV_TOOL</userLamu>\n"
           "\t\t<uniqueId>" + number + "</uniqueId>\n\t\t<version>1</version>\n\t\t<fileName>" + name +
           "</fileName>\n\t\t<fileExtension>pdf</fileExtension>\n\t\t<fileSize>10</fileSize>\n"
           "\t\t<cTime>Sun Mar 09 10:00:00 2014</cTime>\n\t\t<aTime/>\n"
           "\t\t<mTime>Sun Mar 09 10:00:00 2014</mTime>\n\t\t<checksum>1f</checksum>\n"
           "\t\t<baseIndex>\n\t\t\t<ProjectRef idref=\"UID_00000001\"/>\n\t\t</baseIndex>\n\t</" + kind + ">\n";
}

std::string Store() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<nuvXML_MessageSchema xmlns=\"http://www.nuvverkenner.nl/schemas/20061016\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20061016 ..\\template\\10.xsd\">\n" +
           StoreDocument("Brief", "UID_00000002", "00000001", "brief") +
           StoreDocument("Nota", "UID_00000003", "00000002", "nota") +
           "\t<Project id=\"UID_00000001\">\n\t\t<name>Archief</name>\n\t\t<description/>\n"
           "\t\t<startDate>2006-03-02</startDate>\n\t\t<endDate>2999-12-31</endDate>\n"
           "\t\t<state>active</state>\n\t\t<dateLamu>2006-03-02</dateLamu>\n"
           "\t\t<userLamu>user</userLamu>\n\t</Project>\n</nuvXML_MessageSchema>";
}

void ResetProgramState() {
    userRole = 2;
    superAdministrator = 2;
    settingsPath.clear();
    viewVersion = viewFileName = viewFileType = viewFileSize = false;
    viewDateCreation = viewDateLastEdit = false;
    pinSelection = showHistory = insertButtonsHidden = menusTrimmed = switchingIndexType = false;
    templateEditorMode = false;
    templateEditorPath.clear();
    ResetDocumentListState();
    saveInfoPath.clear();
    browsedFolder.clear();
    zipAllowed = false;
    ownSession = nullptr;
    columnsBuilt = false;
    dialogToolbarBitmap = nullptr;
    pMainFrame = nullptr;
    pMainSplitter = pLeftSplitter = pRightSplitter = nullptr;
    pButtonPanel = nullptr;
    pFolderTree = nullptr;
    pDocumentList = nullptr;
    pMetadataPanel = nullptr;
    theApp.SetArguments({});
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->SetSession(nullptr, true);
    global->Set12File(std::string(), false);
    global->SetRemoveBackupFileOnClose(true);
    global->m_lock.m_lockFile.clear();
    global->m_lock.m_lastTouch = 0;
}

}  // namespace

void ExplorerTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    m_previousDirectory = platform::CurrentDirectory();
    platform::SetCurrentDirectory(m_folder.path().toStdString());
    ResetProgramState();
    fw::SetPrompts(&prompts);
    fw::SetProcessEndHook([](int code) { throw ProcessEnded{code}; });
    fw::SetProgramStarter([this](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program, arguments});
        return true;
    });
    CWnd::SetMessageObserver([this](CWnd* target, UINT message, WPARAM wParam, LPARAM) {
        if (message >= 0x8000) m_sent.push_back({target, message, wParam});
    });
}

void ExplorerTest::TearDown() {
    theApp.CloseAllDocuments(false);
    theApp.m_pMainWnd = nullptr;
    CWnd::SetMessageObserver(nullptr);
    fw::SetProgramStarter(nullptr);
    fw::SetProcessEndHook(nullptr);
    fw::SetPrompts(nullptr);
    ResetProgramState();
    platform::SetCurrentDirectory(m_previousDirectory);
}

std::string ExplorerTest::Path(const std::string& relative) const {
    return QDir(m_folder.path()).filePath(QString::fromStdString(platform::NativePath(relative))).toStdString();
}

void ExplorerTest::Write(const std::string& relative, const std::string& bytes) const {
    platform::CreateDirectories(platform::FolderOf(Path(relative)));
    platform::WriteBinaryFile(Path(relative), bytes);
}

bool ExplorerTest::Exists(const std::string& relative) const {
    return platform::FileExists(Path(relative));
}

std::string ExplorerTest::Read(const std::string& relative) const {
    std::string bytes;
    platform::ReadBinaryFile(Path(relative), bytes);
    return bytes;
}

void ExplorerTest::WriteProject() const {
    Write("template\\_7.xml", Systematics());
    Write("template\\_3.xsd", "");
    Write("template\\10.xsd", "");
    Write("sys\\12.xml", Store());
}

void ExplorerTest::OpenProject() {
    std::string store = Path("sys\\12.xml");
    nuvSetFile(Path("template\\_7.xml").c_str(), store.c_str(), true, true, nullptr);
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->setLockedFile(store);
    ASSERT_TRUE(global->Set12File(store, true));
}

CMainFrame* ExplorerTest::CreateMainFrame(bool openProject) {
    columnsBuilt = !openProject;
    theApp.AddNuvDocTemplate();
    theApp.OnFileNew();
    return pMainFrame;
}

void ExplorerTest::Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, key, modifiers);
    QApplication::processEvents();
}

std::vector<ExplorerTest::Sent> ExplorerTest::TakeSent() {
    std::vector<Sent> sent;
    sent.swap(m_sent);
    return sent;
}

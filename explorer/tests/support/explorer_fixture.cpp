/*
 * Sets up and tears down the environment the explorer tests share, and offers file and project
 * helpers on top of it. SetUp moves into the temporary folder, resets program and kernel state,
 * and installs hooks for prompts, process end, program starts and sent messages. TearDown checks
 * the prompts and removes those hooks before restoring the working directory. Paths are relative
 * to the temporary folder, and project files go into a fixed layout under template and sys.
 * AnotherRunWritesTheStore and TheSameRunWritesAgain switch to a second kernel session to write
 * the store, then switch back.
 */
#include "explorer_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/nuv_app.h"
#include "app/program_state.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/process_control.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_files.h"

void ExplorerTest::ForgetKernelSession() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->SetSession(nullptr, true);
    global->Set12File(std::string(), false);
    global->SetRemoveBackupFileOnClose(true);
    global->m_lock.m_lockFile.clear();
    global->m_lock.m_lastTouch = 0;
}

void ExplorerTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    m_previousDirectory = platform::CurrentDirectory();
    // Once the temporary folder is the working directory, every relative path the code under test
    // uses resolves inside it; the previous directory is kept for TearDown.
    platform::SetCurrentDirectory(m_folder.path().toStdString());
    ResetProgramState();
    ForgetKernelSession();
    fw::SetPrompts(&prompts);
    // Ending the process becomes a thrown ProcessEnded, so a call that would end the program
    // unwinds back to the test, which can catch it and check the exit code.
    fw::SetProcessEndHook([](int code) { throw ProcessEnded{code}; });
    // Program starts are recorded in started instead of being run, and they always report success.
    fw::SetProgramStarter([this](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program, arguments});
        return true;
    });
    CWnd::SetMessageObserver([this](CWnd* target, UINT message, WPARAM wParam, LPARAM) {
        // Messages below 0x8000 are dropped. The LPARAM is not kept, which is why Sent compares
        // only target, message and wParam.
        if (message >= 0x8000) m_sent.push_back({target, message, wParam});
    });
}

void ExplorerTest::TearDown() {
    // This is checked first, while every hook is still installed.
    prompts.ExpectAllAnswered();
    theApp.CloseAllDocuments(false);
    theApp.m_pMainWnd = nullptr;
    CWnd::SetMessageObserver(nullptr);
    fw::SetProgramStarter(nullptr);
    fw::SetProcessEndHook(nullptr);
    fw::SetPrompts(nullptr);
    // Program and kernel state are reset on the way out as well as on the way in.
    ResetProgramState();
    ForgetKernelSession();
    platform::SetCurrentDirectory(m_previousDirectory);
}

std::string ExplorerTest::Path(const std::string& relative) const {
    return QDir(m_folder.path()).filePath(QString::fromStdString(platform::NativePath(relative))).toStdString();
}

void ExplorerTest::Write(const std::string& relative, const std::string& bytes) const {
    // The file's folder is created first, so a path such as "sys\\12.xml" can be written into a
    // fresh temporary folder.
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

namespace {

std::string InFolder(const std::string& folder, const std::string& file) {
    // An empty folder gives the bare file; otherwise the two are joined with a backslash, so ("b",
    // "sys\\12.xml") gives "b\\sys\\12.xml".
    return folder.empty() ? file : folder + "\\" + file;
}

}  // namespace

void ExplorerTest::WriteProjectFiles(const std::string& systematics, const std::string& store,
                                     const std::string& folder) const {
    Write(InFolder(folder, "template\\_7.xml"), systematics);
    Write(InFolder(folder, "template\\_3.xsd"), "");
    Write(InFolder(folder, "template\\10.xsd"), "");
    Write(InFolder(folder, "sys\\12.xml"), store);
}

void ExplorerTest::WriteProject(const projectfiles::Shape& shape, const std::string& folder) const {
    WriteProjectFiles(projectfiles::Systematics(shape),
                      projectfiles::Store({{"UID_00000001", "Archief"}},
                                          {{"Type0", "UID_00000002", "00000001", "brief", "UID_00000001"},
                                           {"Type1", "UID_00000003", "00000002", "nota", "UID_00000001"}}),
                      folder);
}

void ExplorerTest::WriteEmptyProject(const projectfiles::Shape& shape) const {
    WriteProjectFiles(projectfiles::Systematics(shape), projectfiles::EmptyStore());
}

void ExplorerTest::OpenProject(const std::string& folder) {
    const std::string store = Path(InFolder(folder, "sys\\12.xml"));
    const std::string systematics = Path(InFolder(folder, "template\\_7.xml"));
    // A null result from nuvSetFile fails the test and returns before the lock, the file and the
    // backup name are set.
    ASSERT_NE(nuvSetFile(systematics.c_str(), store.c_str(), true, true, nullptr), nullptr);
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->setLockedFile(store);
    // If Set12File fails, the helper stops before the backup name, the store path plus "~", is
    // noted.
    ASSERT_TRUE(global->Set12File(store, true));
    NoteSessionBackupOfThisRun(store + "~");
}

std::string ExplorerTest::AnotherRunWritesTheStore(const std::string& fileName) {
    session* own = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    // The own session is saved before nuvSetFile and made current again right after it, so only
    // the second session's pointer is kept in m_otherRun.
    m_otherRun = nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false,
                            false, nullptr);
    nuvSetSession(own, false);
    return TheSameRunWritesAgain(fileName);
}

std::string ExplorerTest::TheSameRunWritesAgain(const std::string& fileName) {
    session* own = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    nuvSetSession(m_otherRun, false);
    document* other = nuvInsertDocument(nuvGetDocumentType(0));
    nuvSetDocumentFileName(other, fileName.c_str());
    // A nonzero result fails the test, but the code still switches back to the own session below.
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), 0);
    // What that run kept of this session's store is that run's to tell.
    NUVKernel::TakeKeptStores();
    nuvSetSession(own, false);
    // The store is read after the own session is current again, giving the bytes that the other
    // session wrote.
    return Read("sys\\12.xml");
}

std::vector<std::string> ExplorerTest::KeptStores() const {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
        const std::string name = entry.path().filename().string();
        // Using rfind at position 0 tests only for the prefix at the start of the name. Sorting
        // makes the result independent of the directory listing's order.
        if (name.rfind("12.ander-programma-", 0) == 0) kept.push_back("sys\\" + name);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string ExplorerTest::KeptStoreText(const std::string& kept) const {
    return "Een ander programma, bijvoorbeeld de NUV verkenner van een andere gebruiker, heeft "
           "het NUV " +
           Path("sys\\12.xml") +
           " weggeschreven nadat deze sessie het las of voor het laatst wegschreef.\n\nHet NUV "
           "van deze sessie is nu weggeschreven naar " +
           Path("sys\\12.xml") +
           ". De wijzigingen van het andere programma staan daar niet in: ze staan in het "
           "bewaarde bestand " +
           Path(kept) + ".";
}

std::vector<document*> ExplorerTest::AddWithStoredFiles(int count) const {
    std::vector<document*> added;
    for (int i = 0; i < count; ++i) {
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        // The file names run stuk0, stuk1 and so on, by index.
        nuvSetDocumentFileName(doc, ("stuk" + std::to_string(i)).c_str());
        // The stored path is asked for only after the file name is set, and its folder is created
        // before the file is written.
        const std::string stored = nuvGetDocumentPath(doc);
        platform::CreateDirectories(platform::FolderOf(stored));
        platform::WriteBinaryFile(stored, doc->number);
        added.push_back(doc);
    }
    // The store is written once, after all the inserts.
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), 0);
    return added;
}

void OpenProjectTest::SetUp() {
    ExplorerTest::SetUp();
    WriteProject();
    OpenProject();
    brief = nuvGetDocumentExisting("brief", "pdf");
    nota = nuvGetDocumentExisting("nota", "pdf");
    ASSERT_TRUE(brief && nota);
}

void EmptyProjectFrameTest::SetUp() {
    ExplorerTest::SetUp();
    ASSERT_NE(CreateMainFrame(), nullptr);
    WriteEmptyProject();
    OpenProject();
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

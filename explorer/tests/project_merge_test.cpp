#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "framework/text_codec.h"
#include "listed_stored_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/merging/project_merge.h"
#include "operations/opening/project_open.h"
#include "operations/opening/session_restore.h"
#include "operations/progress/repaint_timer.h"
#include "operations/project/project_state.h"
#include "operations/texts/element_line.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_files.h"
#include "recording_progress.h"
#include "res/resource.h"
#include "steady_progress_clock.h"

namespace {

using Texts = std::vector<std::string>;

constexpr char kMismatch[] = "Samen te voegen NUV niet compatible";
constexpr char kProblem[] = "Samen te voegen NUV intern probleem";
constexpr char kSkipped[] =
    "Document kon niet gekopieerd worden van ene NUV naar andere NUV, het document wordt overgeslagen";

// A folder by its level (0 the base index, k the sub-index type k - 1) and path ("Archief/2014").
struct FolderEntry {
    int level;
    std::string path;
};

struct DocumentEntry {
    int type;  // position of the document type
    std::string fileName;  // empty: a slot
    std::string base;      // path of its base-index folder
    std::string sub;       // path of its folder of sub-index type 0, or empty
    std::string subject;   // the value of "onderwerp"
    std::string bytes;     // of its stored file; not written when empty
};

struct ProjectContents {
    std::string systematics = projectfiles::Systematics();
    std::vector<FolderEntry> folders = {{0, "Archief/2014"}, {0, "Archief/2015"}, {0, "Dossiers"},
                                       {1, "Zaken/A"}, {1, "Zaken/B"}, {2, "Jaren"}};
    std::vector<DocumentEntry> documents = {{0, "brief", "Archief/2014", "Zaken/A", "Offerte", "brief-inhoud"},
                                           {1, "nota", "Dossiers", "", "Intern", "nota-inhoud"}};
};

// Every folder of the path, made where missing, below the roots of the level.
void* MakeFolder(int level, const std::string& path) {
    void* folder = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        void* found = nuvGetIndexByName(folder, name.c_str());
        if (!found) {
            found = level == 0 ? static_cast<void*>(nuvInsertBaseIndex(name.c_str(), static_cast<base_index*>(folder)))
                               : static_cast<void*>(nuvInsertSubIndex(name.c_str(), static_cast<sub_index*>(folder),
                                                                      nuvGetSubIndexType(level - 1)));
        }
        folder = found;
        start = end + 1;
    }
    return folder;
}

// The documents of the current session, the oldest first.
std::vector<document*> Documents() {
    std::vector<document*> documents;
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) documents.insert(documents.begin(), d);
    return documents;
}

std::string Subject(document* doc) {
    const ElementLine line = GetElementLine(doc, 1);
    return line.isValue ? Text(line.value) : "";
}

session* Current() { return NUVKernel::GlobalSession::Instance()->GetGlobalSession(); }

// Calls its hook as each message box comes.
class ProgressAtMessage : public ScriptedPrompts {
public:
    explicit ProgressAtMessage(std::function<void()> hook) : m_hook(std::move(hook)) {}
    int Message(const std::string& text, const std::string& caption, UINT type) override {
        m_hook();
        return ScriptedPrompts::Message(text, caption, type);
    }

private:
    std::function<void()> m_hook;
};

class ProjectMergeTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        userRole = 1;
    }

    // Writes the project into the folder (relative to the test's own; "" for the open
    // project) as the kernel writes it, with the stored files of its documents.
    void BuildProject(const std::string& folder, const ProjectContents& contents) {
        const std::string at = folder.empty() ? "" : folder + "\\";
        Write(at + "template\\_7.xml", contents.systematics);
        Write(at + "sys\\12.xml", projectfiles::EmptyStore());
        nuvSetFile(Path(at + "template\\_7.xml").c_str(), Path(at + "sys\\12.xml").c_str(), false, true, nullptr);
        for (const FolderEntry& f : contents.folders) MakeFolder(f.level, f.path);
        for (const DocumentEntry& d : contents.documents) {
            document* doc = nuvInsertDocument(nuvGetDocumentType(d.type));
            nuvSetDocumentFileName(doc, d.fileName.c_str());
            if (!d.fileName.empty()) nuvSetDocumentFileExtension(doc, "pdf");
            nuvSetDocumentFileSize(doc, std::to_string(d.bytes.size()).c_str());
            nuvSetDocumentUniqueId(doc, ("U" + d.fileName).c_str());
            nuvSetDocumentBaseIndex(doc, static_cast<base_index*>(MakeFolder(0, d.base)));
            if (!d.sub.empty()) nuvSetDocumentSubIndex(doc, static_cast<sub_index*>(MakeFolder(1, d.sub)));
            nuvSetDocumentElementLine(doc, 1, d.subject.c_str());
            if (d.bytes.empty()) continue;
            const std::string stored = nuvGetDocumentPath(doc);
            platform::CreateDirectories(platform::FolderOf(stored));
            platform::WriteBinaryFile(stored, d.bytes);
        }
        ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    }

    // The open project of the run, read as the project open reads it.
    void OpenOwnProject() {
        ownSession = nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), true, true, nullptr);
        startDirectory = platform::CurrentDirectory();
    }

    // The open project of these contents and a merge input in "invoer", by default a copy of it.
    void BuildBoth(const ProjectContents& own = {}) {
        BuildProject("", own);
        std::filesystem::create_directories(Path("invoer"));
        for (const char* part : {"template", "sys", "doc"}) {
            std::filesystem::copy(Path(part), Path("invoer") + "/" + part, std::filesystem::copy_options::recursive);
        }
        OpenOwnProject();
    }

    // The merge command with the folder chosen; every message box is answered OK.
    void Merge(const std::string& folder, int messages = 0) {
        if (!pMainFrame) CreateMainFrame();
        prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {Path(folder)});
        for (int i = 0; i < messages; ++i) prompts.AnswerMessage(IDOK);
        pMainFrame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT);
    }
};

TEST_F(ProjectMergeTest, IntoACopyOfItselfEveryDocumentComesOnceMoreWithItsFileAndFolders) {
    BuildBoth();
    const std::string store = Read("sys\\12.xml");
    const std::string input = Read("invoer\\sys\\12.xml");
    TakeSent();
    Merge("invoer");
    std::vector<Sent> updates;
    for (const Sent& sent : TakeSent()) {
        if (sent.message == ID_UPDATE_CONTENT && (sent.target == pMainFrame || sent.target == pFolderTree)) {
            updates.push_back(sent);
        }
    }
    EXPECT_EQ(updates, (std::vector<Sent>{{pMainFrame, ID_UPDATE_CONTENT, 0}, {pFolderTree, ID_UPDATE_CONTENT, 0}}));

    ASSERT_EQ(Current(), ownSession);
    const std::vector<document*> documents = Documents();
    ASSERT_EQ(documents.size(), 4u);
    // The merge input is walked from its newest document, so the copy of nota comes first.
    struct Expected {
        document* original;
        const char* name;
        const char* uniqueId;
        const char* subject;
        const char* bytes;
    } expected[] = {{documents[1], "_nota", "_Unota", "Intern", "nota-inhoud"},
                    {documents[0], "_brief", "_Ubrief", "Offerte", "brief-inhoud"}};
    for (int i = 0; i < 2; ++i) {
        document* copy = documents[2 + i];
        EXPECT_STREQ(nuvGetDocumentFileName(copy), expected[i].name);
        EXPECT_STREQ(nuvGetDocumentUniqueId(copy), expected[i].uniqueId);
        EXPECT_EQ(nuvGetDocumentBaseIndex(copy), nuvGetDocumentBaseIndex(expected[i].original));
        EXPECT_EQ(Subject(copy), expected[i].subject);
        std::string bytes;
        EXPECT_TRUE(platform::ReadBinaryFile(nuvGetDocumentPath(copy), bytes));
        EXPECT_EQ(bytes, expected[i].bytes);
    }
    void* zaakA = nuvGetIndexByName(nuvGetIndexByName(nullptr, "Zaken"), "A");
    EXPECT_TRUE(nuvCheckDocumentSubIndex(documents[3], static_cast<sub_index*>(zaakA)));
    for (const char* file : {"doc\\conversions.bin", "doc\\conversions.xml"}) {
        const std::string record = Read(file);
        for (document* copy : {documents[2], documents[3]}) {
            const std::string id =
                "<id>" + platform::NativePath(nuvGetDocumentPath(copy)) + "</id>";
            EXPECT_NE(record.find(id), std::string::npos) << file;
        }
    }

    EXPECT_EQ(Read("sys\\12.xml"), store);  // the store waits for its next write
    EXPECT_EQ(Read("invoer\\sys\\12.xml"), input);
    EXPECT_EQ(Read("invoer\\sys\\12.rcp"), input);
}

struct MismatchCase {
    std::vector<FolderEntry> own;
    std::vector<FolderEntry> input;
    int inputSubIndexTypes;
    const char* message;
};

TEST_F(ProjectMergeTest, TreesThatDifferStopAtTheFirstDifferenceWithNothingCopied) {
    const std::vector<FolderEntry> tree = {{0, "Archief/2014"}, {0, "Archief/2015"}, {0, "Dossiers/X"},
                                          {0, "Dossiers/Y"}, {1, "Zaken/A"}, {2, "Jaren"}};
    auto without = [&](std::size_t i) {
        std::vector<FolderEntry> t = tree;
        t.erase(t.begin() + static_cast<long>(i));
        return t;
    };
    auto with = [&](FolderEntry extra) {
        std::vector<FolderEntry> t = tree;
        t.push_back(extra);
        return t;
    };
    const MismatchCase cases[] = {
        {tree, with({0, "Extra"}), 2, "Aantal elementen in main index root niet gelijk"},
        {tree, {{0, "Archief/2014"}, {0, "Archief/2015"}, {0, "Zaken/X"}, {0, "Zaken/Y"}, {1, "Zaken/A"}, {2, "Jaren"}},
         2, "Element namen verschillend"},
        {tree, with({0, "Archief/2016"}), 2, "Aantal elementen in index directorie niet gelijk"},
        {tree, with({0, "Archief/2014/Q1"}), 2, "Aantal elementen in index directorie niet gelijk"},
        {tree, {{0, "Archief/2014"}, {0, "Archief/2015"}, {0, "Dossiers/Y"}, {0, "Dossiers/X"}, {1, "Zaken/A"}, {2, "Jaren"}},
         2, "Element namen verschillend"},
        {tree, without(5), 1, "Aantal sub indexen niet gelijk"},
        {tree, with({1, "Zaken2"}), 2, "Aantal elementen in sub index root niet gelijk"},
        {tree, {{0, "Archief/2014"}, {0, "Archief/2015"}, {0, "Dossiers/X"}, {0, "Dossiers/Y"}, {1, "Zaken/B"}, {2, "Jaren"}},
         2, "Element namen verschillend"},
    };
    int n = 0;
    for (const MismatchCase& c : cases) {
        ProjectContents own;
        own.folders = c.own;
        own.documents = {{0, "brief", "Archief/2014", "", "Offerte", "brief-inhoud"}};
        ProjectContents input = own;
        input.folders = c.input;
        projectfiles::Shape shape;
        shape.subIndexTypes = c.inputSubIndexTypes;
        input.systematics = projectfiles::Systematics(shape);
        const std::string folder = "invoer" + std::to_string(n++);
        BuildProject(folder, input);
        BuildProject("", own);
        OpenOwnProject();
        Merge(folder, 1);
        ASSERT_FALSE(prompts.Shown().empty());
        EXPECT_EQ(prompts.Shown().back().text, c.message) << folder;
        EXPECT_EQ(prompts.Shown().back().caption, kMismatch);
        EXPECT_EQ(Current(), ownSession);
        EXPECT_EQ(Documents().size(), 1u) << folder;
        EXPECT_FALSE(Exists("doc\\conversions.bin"));
    }
}

TEST_F(ProjectMergeTest, ADocumentWithoutAMatchingTypeIsSkippedAndTheOthersAreCopied) {
    std::string swapped = projectfiles::Systematics();
    const std::string groups = projectfiles::References("complexElements", "ComplexElementTypeRef", {"Kenmerk", "Adres"});
    swapped.replace(swapped.find(groups), groups.size(),
                    projectfiles::References("complexElements", "ComplexElementTypeRef", {"Adres", "Kenmerk"}));
    projectfiles::Shape oneType;
    oneType.documentTypes = 1;
    // No type of that description; one whose fields come in another order, so that values
    // travelling by line number would land in other fields.
    for (const std::string& systematics : {projectfiles::Systematics(oneType), swapped}) {
        BuildProject("invoer", {});
        ProjectContents own;
        own.systematics = systematics;
        own.documents = {};
        BuildProject("", own);
        OpenOwnProject();
        Merge("invoer", 1);
        EXPECT_EQ(prompts.MessageTexts().back(), kSkipped);
        EXPECT_EQ(prompts.Shown().back().caption, kProblem);
        const std::vector<document*> documents = Documents();
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_STREQ(nuvGetDocumentFileName(documents[0]), "brief");
        EXPECT_EQ(Subject(documents[0]), "Offerte");
        std::filesystem::remove_all(Path("invoer"));
        std::filesystem::remove_all(Path("doc"));
    }
}

TEST_F(ProjectMergeTest, NothingHappensWithoutAReadableProjectChosen) {
    BuildBoth();
    Write("leeg\\template\\_7.xml", projectfiles::Systematics());
    const std::string input = Read("invoer\\sys\\12.xml");
    Write("half\\template\\_7.xml", projectfiles::Systematics());
    Write("half\\sys\\12.xml", input.substr(0, input.size() / 2));
    CreateMainFrame();
    prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {});
    pMainFrame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT);
    for (const char* folder : {"leeg", "half"}) Merge(folder, 1);
    EXPECT_EQ(prompts.MessageTexts(), (Texts{"Kan geselecteerde NUV niet openen", "Kan geselecteerde NUV niet openen"}));
    EXPECT_EQ(prompts.Shown().back().caption, "Kan geselecteerde NUV niet openen");
    EXPECT_EQ(Current(), ownSession);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_FALSE(Exists("invoer\\sys\\12.rcp"));
    EXPECT_FALSE(Exists("doc\\conversions.bin"));
}

// The open project is not merged into itself, however its folder is reached: that would list
// every document twice. Nothing is read or copied, and the user is told.
TEST_F(ProjectMergeTest, TheOpenProjectIsNotMergedIntoItself) {
    BuildBoth();
    const std::string store = Read("sys\\12.xml");
    const std::string readCopy = Read("sys\\12.rcp");
    std::filesystem::create_directory_symlink(Path(""), Path("invoer/terug"));
    prompts.AllowPlainMessages();
    for (const char* folder : {"", "invoer/..", "invoer/terug"}) {
        SCOPED_TRACE(folder);
        Merge(folder);
    }
    EXPECT_EQ(prompts.MessageTexts(),
              Texts(3,
                    "Er kan niets worden samengevoegd: de gekozen map is die van het geopende "
                    "NUV zelf. Kies de map van een ander NUV."));
    EXPECT_EQ(Current(), ownSession);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Read("sys\\12.xml"), store);
    EXPECT_EQ(Read("sys\\12.rcp"), readCopy);
    EXPECT_FALSE(Exists("doc\\conversions.bin"));
}

// A merge input whose store or systematics is a named pipe, a folder or a device is not read:
// the merge does not wait on it, and names it.
TEST_F(ProjectMergeTest, OnlyRegularFilesOfTheMergeInputAreRead) {
    BuildBoth();
    struct Case {
        const char* file;  // of the merge input "invoer", put in place of a regular file
        const char* what;
    };
    prompts.AllowPlainMessages();
    for (const Case& c : {Case{"sys\\12.xml", "pipe"}, Case{"template\\_7.xml", "pipe"},
                          Case{"sys\\12.xml", "folder"}, Case{"template\\_7.xml", "device"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.what);
        const std::string path = platform::NativePath(Path(std::string("invoer\\") + c.file));
        const std::string kept = Read(std::string("invoer\\") + c.file);
        std::filesystem::remove(path);
        if (c.what == std::string("pipe")) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (c.what == std::string("folder")) {
            std::filesystem::create_directory(path);
        } else {
            std::filesystem::create_symlink("/dev/zero", path);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);  // a merge that waits on the pipe ends here
            ProjectMerge merge(Path("invoer"));
            _exit(merge.Open() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::size_t shownBefore = prompts.MessageTexts().size();
        Merge("invoer");
        const Texts shown = prompts.MessageTexts();
        EXPECT_EQ(Texts(shown.begin() + shownBefore, shown.end()),
                  Texts{"Kan geselecteerde NUV niet openen: " + path + " is geen gewoon bestand."});
        EXPECT_EQ(prompts.Shown().back().caption, "Kan geselecteerde NUV niet openen");
        EXPECT_EQ(Current(), ownSession);
        EXPECT_FALSE(Exists("invoer\\sys\\12.rcp"));
        std::filesystem::remove(path);
        Write(std::string("invoer\\") + c.file, kept);
    }
}

TEST_F(ProjectMergeTest, TheFolderFilterOfTheOpenProjectTakesNoPartAndStays) {
    BuildBoth();
    nuvSetFilter(2);  // only folders with slots shown: none here
    Merge("invoer");
    EXPECT_EQ(Documents().size(), 4u);
    EXPECT_EQ(ownSession->filterKind, 302);
}

TEST_F(ProjectMergeTest, NewDocumentsKeepTheNumberingTheProjectWasOpenedWith) {
    BuildBoth();
    Write("NEW", "");  // in the working directory: the longer ids
    Write("BEHEERDER", "");
    Write("template\\_3.xsd", "");
    Write("template\\10.xsd", "");
    DummyDualCallback quiet;
    ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), quiet, {}));
    const std::string before = nuvInsertDocument(nuvGetDocumentType(0))->id;
    CreateMainFrame();
    prompts.AnswerPaths(fw::PromptKind::SaveFile, {Path("elders\\kopie.pdf")});
    platform::CreateDirectories(Path("elders"));
    fw::ShowSaveFileDialog({});  // leaves the working directory in "elders"
    Merge("invoer");
    EXPECT_EQ(std::string(Documents().back()->id).size(), before.size());
    EXPECT_EQ(std::string(nuvInsertDocument(nuvGetDocumentType(0))->id).size(), before.size());
    EXPECT_EQ(platform::CurrentDirectory(), Path("elders") + "/");
}

TEST_F(ProjectMergeTest, DocumentsThatLostTheirFileOrAFolderAreNamedAtTheEnd) {
    BuildProject("", {});
    ProjectContents input;
    input.folders.push_back({0, "Los"});
    input.documents.push_back({0, "", "Archief/2015", "", "Plaats", ""});
    input.documents.push_back({0, "los", "Los", "", "Los", "los-inhoud"});
    BuildProject("invoer", input);
    // Los unlinked: the store keeps it no more, and the document's reference finds nothing.
    nuvDeleteSubIndex(nuvGetIndexByName(nullptr, "Los"));
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    std::string store = Read("invoer\\sys\\12.xml");
    const std::string flat = "<path>doc\\00\\00\\00\\</path>";
    store.replace(store.find(flat), flat.size(), "<path>..\\..\\</path>");  // brief's: out of doc
    Write("invoer\\sys\\12.xml", store);
    platform::DeleteFile(Path("invoer\\doc\\00\\00\\00\\00000002.nuv"));  // nota's
    OpenOwnProject();

    // The copies report to a progress display of their own, which is gone afterwards.
    CreateMainFrame();
    bool progressRunning = false;
    ProgressAtMessage watching([&] { progressRunning = pMainFrame->RunningProgress() != nullptr; });
    fw::SetPrompts(&watching);
    watching.AnswerPaths(fw::PromptKind::BrowseFolder, {Path("invoer")});
    watching.AnswerMessage(IDOK);
    pMainFrame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT);
    fw::SetPrompts(&prompts);
    EXPECT_TRUE(progressRunning);
    EXPECT_EQ(pMainFrame->RunningProgress(), nullptr);
    EXPECT_EQ(
        watching.MessageTexts().back(),
        "Het samenvoegen is afgerond, maar niet alle documenten zijn volledig overgenomen.\n"
        "\nDeze documenten zijn niet samengevoegd, omdat hun bestand niet (volledig) in het NUV kon "
        "worden opgeslagen:\n    _nota.pdf\n    _brief.pdf\n"
        "\nDeze documenten konden niet in al hun mappen geplaatst worden:\n    los.pdf\n");
    EXPECT_EQ(watching.Shown().back().caption, kProblem);
    EXPECT_EQ(Documents().size(), 4u) << "the slot and los are merged";
}

// Both steps of the merge, the documents copied through the kernel and their stored files, count
// their items on the lower bar, and the window repaints whenever a repaint is due.
TEST_F(ProjectMergeTest, EachStepCountsItsItemsAndRepaintsAsTheyGo) {
    ProjectContents input;
    input.documents.push_back({0, "", "Dossiers", "", "Plaats", ""});  // a slot: no file
    BuildBoth(input);
    ProjectMerge merge(Path("invoer"));
    ASSERT_TRUE(merge.Open() && merge.Fits());
    RecordingProgress progress;
    {
        const SteadyProgressClock everyRepaintDue(RepaintTimer::kMilliseconds);
        merge.CopyDocuments(progress);
    }
    // The calls that show how far a step is: the texts and the lower bar, each repaint after
    // them; the per-file calls of the copies themselves left out.
    Texts shown;
    for (const std::string& call : progress.calls) {
        if (call.starts_with("text ") || call.starts_with("total format") || call == "step total" ||
            (call == "pump" && (shown.empty() || shown.back() != call))) {
            if (call != "text Kopieren bestand") shown.push_back(call);
        }
    }
    EXPECT_EQ(shown,
              (Texts{"text Kopieren documenten", "total format %d/%d 0 3", "pump", "step total",
                     "pump", "step total", "pump", "step total", "pump", "total format %d/%d 0 3",
                     "pump", "step total", "pump", "step total", "pump", "step total", "pump"}));
    EXPECT_EQ(Documents().size(), 6u) << "three of its own, three merged";
}

// A merged document whose stored file does not reach the store whole is taken out again: on a
// full disk (the file-size limit stands in for one), or where another program run took its
// number and wrote its own file there between the numbering and the copy. It is named with the
// cause, the conversions record names no copy of it, and the other run's file keeps its bytes.
TEST_F(ProjectMergeTest, ACopyThatFailsIsTakenOutAgainAndNamedWithItsCause) {
    const std::string tooLarge = ": het bestand is te groot voor dit bestandssysteem";
    struct Case {
        const char* what;
        std::size_t fileSizeLimit;  // 0: none
        bool numberTaken;           // by another run, for the copy of brief (the newest)
        Texts notMerged;
        Texts merged;
    };
    const Case cases[] = {
        {"full disk", 5, false, {"_nota.pdf" + tooLarge, "_brief.pdf" + tooLarge}, {}},
        {"number taken", 0, true, {"_brief.pdf: er staat al een bestand met die naam"}, {"_nota"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Path("doc"));
        std::filesystem::remove_all(Path("invoer"));
        BuildBoth();
        ProjectMerge merge(Path("invoer"));
        ASSERT_TRUE(merge.Open() && merge.Fits());
        std::string othersFile;
        RecordingProgress progress;
        progress.onText = [&](const std::string& text) {
            if (!c.numberTaken || !othersFile.empty() || text != "Kopieren bestand") return;
            othersFile = nuvGetDocumentPath(nuvGetFirstDocument());
            platform::WriteBinaryFile(othersFile, "van een ander");
        };
        prompts.AnswerMessage(IDOK);
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
            merge.CopyDocuments(progress);
        }
        std::string text =
            "Het samenvoegen is afgerond, maar niet alle documenten zijn volledig "
            "overgenomen.\n\nDeze documenten zijn niet samengevoegd, omdat hun "
            "bestand niet (volledig) in het NUV kon worden opgeslagen:\n";
        for (const std::string& line : c.notMerged) text += "    " + line + "\n";
        EXPECT_EQ(prompts.MessageTexts().back(), text);
        Texts copies;
        for (document* d : Documents()) {
            if (nuvGetDocumentFileName(d)[0] == '_') copies.push_back(nuvGetDocumentFileName(d));
        }
        EXPECT_EQ(copies, c.merged);
        const std::string record = Read("doc\\conversions.bin");
        EXPECT_EQ(record.find("00000004.nuv"), std::string::npos) << "brief's copy";
        EXPECT_EQ(record.find("00000003.nuv") != std::string::npos, !c.merged.empty());
        if (c.numberTaken) {
            std::string bytes;
            EXPECT_TRUE(platform::ReadBinaryFile(othersFile, bytes));
            EXPECT_EQ(bytes, "van een ander");
        }
        ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
        EXPECT_EQ(ListedWithoutWholeFile(Path("")), Texts{});
    }
}

// A merge input whose own session is in course, or was not ended in order, keeps the read copy
// that session's restore reads: a copy of its store as it is now would make the restore drop
// the documents the session deleted, and empty their files. Either answer at the input's next
// start then finds every document listed with its whole file, and Yes brings back what its
// session deleted.
TEST_F(ProjectMergeTest, AMergeInputWithASessionOfItsOwnKeepsItsReadCopy) {
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Ja" : "Nee");
        std::filesystem::remove_all(Path("doc"));
        std::filesystem::remove_all(Path("invoer"));
        BuildBoth();
        const std::string input = Path("invoer") + "\\";
        for (const char* copy : {"12.xml~", "12.rcp"}) {
            platform::CopyFile(input + "sys\\12.xml", input + "sys\\" + copy, false);
        }
        const std::string readCopy = Read("invoer\\sys\\12.rcp");
        // That session deleted nota: the store lists it no more, its backup and read copy do.
        nuvSetFile((input + "template\\_7.xml").c_str(), (input + "sys\\12.xml").c_str(), false,
                   true, nullptr);
        nuvRemoveDocument(nuvGetDocumentExisting("nota", "pdf"));
        ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
        OpenOwnProject();

        Merge("invoer");
        EXPECT_EQ(Documents().size(), 3u);
        EXPECT_EQ(Read("invoer\\sys\\12.rcp"), readCopy);

        session* restored = nullptr;
        prompts.AnswerMessage(answer);
        if (answer == IDYES) prompts.AnswerMessage(IDOK);  // the store it replaced is kept
        DummyDualCallback progress;
        AskRestorePreviousSession(input, restored, progress);
        prompts.ExpectAllAnswered();
        EXPECT_EQ(ListedWithoutWholeFile(Path("invoer")), Texts{});
        const Texts listed = answer == IDYES ? Texts{"00000001", "00000002"} : Texts{"00000001"};
        EXPECT_EQ(ListedNumbers(Path("invoer/sys/12.xml")), listed);
        EXPECT_EQ(Read("invoer\\doc\\00\\00\\00\\00000002.nuv"), "nota-inhoud");
    }
}

// Only regular files inside the merge input are copied in: a stored file that is a link out
// of it is not, one that leads to a file of the input is.
TEST_F(ProjectMergeTest, OnlyFilesInsideTheMergeInputAreCopiedIn) {
    BuildBoth();
    Write("geheim.txt", "van buiten de invoer");
    const std::string brief = Path("invoer") + "/doc/00/00/00/00000001.nuv";
    const std::string nota = Path("invoer") + "/doc/00/00/00/00000002.nuv";
    std::filesystem::remove(brief);
    std::filesystem::create_symlink(Path("geheim.txt"), brief);
    std::filesystem::rename(nota, Path("invoer") + "/doc/nota-elders");
    std::filesystem::create_symlink("../../../nota-elders", nota);
    prompts.AllowPlainMessages();
    Merge("invoer");
    const std::vector<document*> documents = Documents();
    ASSERT_EQ(documents.size(), 3u) << "brief's copy is taken out again";
    std::string bytes;
    EXPECT_STREQ(nuvGetDocumentFileName(documents[2]), "_nota");
    EXPECT_TRUE(platform::ReadBinaryFile(nuvGetDocumentPath(documents[2]), bytes));
    EXPECT_EQ(bytes, "nota-inhoud");
    EXPECT_EQ(
        prompts.MessageTexts().back(),
        "Het samenvoegen is afgerond, maar niet alle documenten zijn volledig overgenomen.\n"
        "\nDeze documenten zijn niet samengevoegd, omdat hun bestand niet (volledig) in het NUV kon "
        "worden opgeslagen:\n    _brief.pdf\n");
    EXPECT_EQ(Read("doc\\conversions.bin").find("geheim"), std::string::npos);
}

// A merge input whose doc is a link is read by the open's rules: in the real folder of its own
// the link leads to; a link into another project (here the open one) is not followed, and the
// merge is refused with the cause before anything of the input is read.
TEST_F(ProjectMergeTest, AMergeInputsDocLinkIsFollowedOnlyToAFolderOfItsOwn) {
    BuildBoth();
    QTemporaryDir elsewhere;
    const std::string stukken = QFile::encodeName(elsewhere.path()).toStdString() + "/stukken";
    std::filesystem::rename(Path("invoer/doc"), stukken);
    std::filesystem::create_directory_symlink(stukken, Path("invoer/doc"));
    prompts.AllowPlainMessages();
    Merge("invoer");
    const std::vector<document*> documents = Documents();
    ASSERT_EQ(documents.size(), 4u);
    for (document* copy : {documents[2], documents[3]}) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadBinaryFile(nuvGetDocumentPath(copy), bytes));
        EXPECT_EQ(bytes, std::string(nuvGetDocumentFileName(copy)) == "_brief" ? "brief-inhoud"
                                                                               : "nota-inhoud");
    }
    EXPECT_EQ(prompts.MessageTexts(), Texts{});

    std::filesystem::remove(Path("invoer/doc"));
    std::filesystem::remove(Path("invoer/sys/12.rcp"));
    std::filesystem::create_directory_symlink(Path("doc"), Path("invoer/doc"));
    Merge("invoer");
    EXPECT_EQ(prompts.MessageTexts(),
              Texts{"Er kan niets worden samengevoegd: " + Path("invoer/doc") +
                    " is een symbolische koppeling naar " + Path("doc") + ", in een ander NUV (" +
                    Path("") + ")."});
    EXPECT_EQ(Documents().size(), 4u);
    EXPECT_FALSE(Exists("invoer\\sys\\12.rcp"));
}

// The summary names twenty documents of a kind and counts the rest.
TEST_F(ProjectMergeTest, TheSummaryNamesTwentyDocumentsOfAKind) {
    BuildProject("", {});
    ProjectContents input;
    input.documents.clear();
    for (int i = 0; i < 25; ++i)
        input.documents.push_back({0, "d" + std::to_string(i), "Dossiers", "", "", ""});
    BuildProject("invoer", input);
    OpenOwnProject();
    Merge("invoer", 1);
    const std::string text = prompts.MessageTexts().back();
    const std::string heading =
        "Deze documenten zijn niet samengevoegd, omdat hun bestand niet (volledig) in het NUV kon "
        "worden opgeslagen:\n";
    ASSERT_NE(text.find(heading), std::string::npos);
    const std::string list = text.substr(text.find(heading) + heading.size());
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 21);
    EXPECT_TRUE(list.ends_with("\n    ... en nog 5\n")) << list;
    EXPECT_EQ(Documents().size(), 2u);
}

// What the panes show: the levels whose radio button is checked (0 the base index), the labels
// of the tree's roots, the label of the folder chosen in the tree and the rows of the list.
struct PanesShown {
    std::vector<int> checkedLevels;
    Texts roots;
    std::string chosen;
    int rows;
    bool operator==(const PanesShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanesShown& shown) {
    out << "levels";
    for (int level : shown.checkedLevels) out << ' ' << level;
    out << ", roots";
    for (const std::string& root : shown.roots) out << " '" << root << "'";
    return out << ", chosen '" << shown.chosen << "', " << shown.rows << " rows";
}

PanesShown WhatThePanesShow() {
    PanesShown shown;
    for (QAbstractButton* button : pButtonPanel->FormWidget()->findChildren<QAbstractButton*>()) {
        const int id = CWnd::FromWidget(button)->GetDlgCtrlID();
        if (id >= 1 && id <= 1 + CTst005::kSubIndexButtons && button->isChecked()) shown.checkedLevels.push_back(id - 1);
    }
    QTreeWidget* tree = pFolderTree->GetTreeCtrl();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) shown.roots.push_back(fw::ToAnsi(tree->topLevelItem(i)->text(0)));
    if (QTreeWidgetItem* item = tree->currentItem()) shown.chosen = fw::ToAnsi(item->text(0));
    shown.rows = pDocumentList->ListCtrl().GetItemCount();
    return shown;
}

// The sub-index "Index 0" chosen with its radio button and its folder Zaken/A in the tree.
void ChooseZaakA() {
    for (QAbstractButton* button : pButtonPanel->FormWidget()->findChildren<QAbstractButton*>()) {
        if (CWnd::FromWidget(button)->GetDlgCtrlID() == 2) button->click();
    }
    QTreeWidget* tree = pFolderTree->GetTreeCtrl();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
}

// The merge and the folder import fill the tree anew at the base index with no folder chosen:
// the radio buttons follow, and the list shows no folder.
TEST_F(ProjectMergeTest, AfterAMergeOrAnImportTheRadioButtonsTreeAndListAgree) {
    BuildBoth();
    CreateMainFrame();
    pButtonPanel->SendMessage(ID_UPDATE_CONTENT);
    ChooseZaakA();
    ASSERT_EQ(WhatThePanesShow(), (PanesShown{{1}, {"Zaken"}, "A (1)", 1}));

    Merge("invoer");
    EXPECT_EQ(WhatThePanesShow(), (PanesShown{{0}, {"Archief", "Dossiers (2)"}, "", 0}));
    EXPECT_EQ(currentFolder, nullptr);

    ChooseZaakA();
    ASSERT_EQ(WhatThePanesShow(), (PanesShown{{1}, {"Zaken"}, "A (2)", 2}));
    Write("mappen.csv", "ADD,Zaken,C\n");
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("mappen.csv")});
    prompts.AnswerMessage(IDOK);
    pMainFrame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS);
    EXPECT_EQ(prompts.MessageTexts().back(), "Import succesvol afgerond");
    EXPECT_EQ(WhatThePanesShow(), (PanesShown{{0}, {"Archief", "Dossiers (2)"}, "", 0}));
    EXPECT_EQ(currentFolder, nullptr);
}

TEST_F(ProjectMergeTest, OnlyAnAdministratorMergesOrImports) {
    BuildBoth();
    userRole = 2;
    CreateMainFrame();
    for (UINT command : {ID_MERGE_PROJECT, ID_IMPORT_CSV_FOLDERS}) {
        prompts.AnswerMessage(IDOK);
        pMainFrame->SendMessage(WM_COMMAND, command);
    }
    EXPECT_EQ(prompts.MessageTexts(),
              Texts(2, "Alleen een BEHEERDER kan een NUV samenvoegen of mappen importeren: de wijzigingen "
                       "worden alleen in het NUV van een BEHEERDER bewaard."));
    EXPECT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_FALSE(Exists("invoer\\sys\\12.rcp"));
}

}  // namespace

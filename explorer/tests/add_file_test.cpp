// Adding files: facts, checksum, the question for a file the project holds, versions and new
// names, the form, the store written for administrators, and what the batch's end tells.
#include "operations/adding/add_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/link_file.h"
#include "operations/adding/same_file_flags.h"
#include "operations/progress/progress.h"
#include "operations/project/project_state.h"
#include "platform/file_system.h"
#include "recording_progress.h"
#include "res/resource.h"

namespace {

enum class Answer { None, Ignore, IgnoreAll, NewVersion, NewFile };

class AddFileTest : public OpenProjectTest {
protected:
    void SetUp() override {
        OpenProjectTest::SetUp();
        SetSameFileQuestion([this](document* found, int outcome) {
            asked.push_back({found, outcome});
            sameFileIgnore = answer == Answer::Ignore;
            sameFileIgnoreAll = answer == Answer::IgnoreAll;
            sameFileNewVersion = answer == Answer::NewVersion;
            sameFileNewFile = answer == Answer::NewFile;
        });
        SetAddItemForm([this] { forms.push_back(addSession.fileFacts); });
    }

    // A current document of the project with this file, as the form leaves one.
    static document* Holds(const std::string& name, const char* extension, const char* version) {
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        nuvSetDocumentFileName(doc, name.c_str());
        nuvSetDocumentFileExtension(doc, extension);
        nuvSetDocumentVersion(doc, version);
        nuvSetDocumentUniqueId(doc, doc->number);
        return doc;
    }

    // The file at relative, written with bytes, added.
    std::string Add(const std::string& relative, const std::string& bytes = "0123456789") {
        Write(relative, bytes);
        AddFileToProject(Path(relative));
        return Path(relative);
    }

    // A progress over a window state, running on a main frame.
    ProgressWindowState* RunningProgress() {
        CMainFrame* frame = CreateMainFrame();
        auto* window = new ProgressWindowState;
        batch = std::make_unique<DualProgressCallback>(std::unique_ptr<ProgressWindow>(window));
        batch->SetTotalFormat("Toevoegen (%d/%d):", 0, 10);
        frame->SetRunningProgress(batch.get());
        return window;
    }

    void TearDown() override {
        if (pMainFrame) pMainFrame->SetRunningProgress(nullptr);
        ExplorerTest::TearDown();
    }

    struct Asked {
        document* found;
        int outcome;
    };
    Answer answer = Answer::None;
    std::vector<Asked> asked;
    std::vector<FileFacts> forms;
    std::unique_ptr<DualProgressCallback> batch;
};

TEST_F(AddFileTest, ANewFileGoesToTheFormWithItsFacts) {
    const std::string path = Add("in/rapport.v2.pdf");
    ASSERT_EQ(forms.size(), 1u);
    const FileFacts& facts = forms[0];
    EXPECT_EQ(facts.name, "rapport.v2");
    EXPECT_EQ(facts.path, path);
    EXPECT_EQ(facts.extension, "pdf");
    EXPECT_EQ(facts.size, "10");
    EXPECT_EQ(facts.version, "00001");
    EXPECT_EQ(facts.checksum, ChecksumText(FileCrc32(path)));
    EXPECT_EQ(facts.creationTime.size(), 24u);
    EXPECT_EQ(facts.modificationTime.size(), 24u);
    EXPECT_TRUE(asked.empty());
}

// The question tells whether the file equals the stored one by its size and checksum alone.
TEST_F(AddFileTest, AFileTheProjectHoldsIsAskedAbout) {
    Write("in/brief.pdf", "0123456789");
    const std::string checksum = ChecksumText(FileCrc32(Path("in/brief.pdf")));
    struct Case {
        const char* size;
        std::string checksum;
        int outcome;
    } cases[] = {{"10", checksum, 0}, {"10", "1f", 1}, {"11", checksum, 1}};
    for (const Case& c : cases) {
        nuvSetDocumentFileSize(brief, c.size);
        nuvSetDocumentChecksum(brief, c.checksum.c_str());
        asked.clear();
        AddFileToProject(Path("in/brief.pdf"));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].found, brief);
        EXPECT_EQ(asked[0].outcome, c.outcome) << c.size << " " << c.checksum;
    }
}

TEST_F(AddFileTest, TheAnswerDecidesNameAndVersion) {
    struct Case {
        Answer answer;
        bool formRuns;
        const char* name;
        const char* version;
    } cases[] = {
        {Answer::None, true, "brief", "00002"},      // closed without an answer
        {Answer::NewVersion, true, "brief", "00002"},
        {Answer::NewFile, true, "_brief", "00001"},
        {Answer::Ignore, false, "", ""},
        {Answer::IgnoreAll, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ResetSameFileFlags();
        answer = c.answer;
        forms.clear();
        Add("in/brief.pdf");
        ASSERT_EQ(forms.size(), c.formRuns ? 1u : 0u);
        if (!c.formRuns) continue;
        EXPECT_EQ(forms[0].name, c.name);
        EXPECT_EQ(forms[0].extension, "pdf");
        EXPECT_EQ(forms[0].version, c.version);
    }
}

TEST_F(AddFileTest, ANewFileTakesTheFewestUnderscoresThatAreFree) {
    Holds("report", "pdf", "1");
    Holds("_report", "pdf", "1");
    Holds("__report", "txt", "1");
    answer = Answer::NewFile;
    Add("in/report.pdf");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].name, "__report");
    EXPECT_EQ(forms[0].version, "00001");
}

// A name that would grow to 255 characters or more becomes the next version of the document of
// its own name, never a version numbered after an underscored name's document.
TEST_F(AddFileTest, ANewNameTooLongMakesANewVersionInstead) {
    struct Case {
        std::size_t length;
        const char* version;
    } cases[] = {{255, "00004"}, {254, "00004"}, {253, "00001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name(c.length, static_cast<char>('a' + c.length % 26));
        Holds(name, "", "3");
        Holds("_" + name, "", "7");
        answer = Answer::NewFile;
        forms.clear();
        Add("in/" + name);
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(forms[0].name, c.length == 253 ? "__" + name : name);
        EXPECT_EQ(forms[0].version, c.version);
    }
}

// Names are looked up as their documents store them, with '-' for each '<' and '>': a file
// added again is asked about, and its new name is made from the stored one.
TEST_F(AddFileTest, NamesWithAngleBracketsAreLookedUpAsTheyAreStored) {
    document* stored = Holds("rap-1-", "t-t", "00001");
    Holds("_rap-1-", "t-t", "00001");
    for (Answer given : {Answer::NewVersion, Answer::NewFile}) {
        answer = given;
        asked.clear();
        forms.clear();
        Add("in/rap<1>.t>t");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].found, stored);
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(forms[0].name, given == Answer::NewFile ? "__rap-1-" : "rap-1-");
        EXPECT_EQ(forms[0].extension, "t-t");
        EXPECT_EQ(forms[0].version, given == Answer::NewFile ? "00001" : "00002");
        EXPECT_EQ(forms[0].path, Path("in/rap<1>.t>t"));
    }
}

TEST_F(AddFileTest, TooHighAVersionGivesTheErrorText) {
    for (const char* found : {"99999", "2147483647"}) {
        nuvSetDocumentVersion(brief, found);
        forms.clear();
        Add("in/brief.pdf");
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(forms[0].version, "ERROR version 00001") << found;
    }
}

// Every file handed over advances the batch's bar, also the ones passed over at once.
TEST_F(AddFileTest, EveryFileCountsOnTheBatchBar) {
    ProgressWindowState* window = RunningProgress();
    ASSERT_EQ(::mkfifo(Path("pijp").c_str(), 0600), 0);
    Write("map/binnen", "");
    for (const char* unreadable : {"pijp", "map", "ontbreekt"}) AddFileToProject(Path(unreadable));
    EXPECT_EQ(window->totalPosition, 3);
    EXPECT_TRUE(forms.empty());

    answer = Answer::IgnoreAll;
    Add("in/brief.pdf");
    Add("in/nieuw.pdf");  // no question asked: ignore-all holds for the rest of the batch
    batchAborted = true;
    sameFileIgnoreAll = false;
    Add("in/ander.pdf");
    EXPECT_EQ(window->totalPosition, 6);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(forms.empty());

    prompts.AnswerMessage(IDOK);
    FinishAddBatch();
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    const std::string message = prompts.MessageTexts()[0];
    for (const char* unreadable : {"pijp", "map", "ontbreekt"}) {
        EXPECT_NE(message.find(Path(unreadable)), std::string::npos) << unreadable;
    }
}

TEST_F(AddFileTest, TheStoreIsWrittenAfterEachFileForAdministratorsOnly) {
    Add("in/eerste.pdf");
    EXPECT_FALSE(Exists("sys\\12.cpy"));
    userRole = 1;
    Add("in/tweede.pdf");
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    answer = Answer::Ignore;
    platform::DeleteFile(Path("sys\\12.cpy"));
    Add("in/brief.pdf");  // ignored: nothing to write
    EXPECT_FALSE(Exists("sys\\12.cpy"));
}

// Writing a large store takes seconds: the progress is painted once the form has closed, before
// the write, so that the windows show neither the closed form nor nothing while it lasts; then
// it tells the write, and leaves its upper bar at 0 for the next file.
TEST_F(AddFileTest, TheProgressIsPaintedBeforeTheStoreIsWritten) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    RecordingProgress progress;
    progress.onPump = [&] {
        progress.calls.back() += Exists("sys\\12.cpy") ? " after the write" : " before the write";
    };
    frame->SetRunningProgress(&progress);
    SetAddItemForm([&] { progress.calls.push_back("form"); });
    Add("in/rapport.pdf");
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    const auto form = std::find(progress.calls.begin(), progress.calls.end(), "form");
    const std::vector<std::string> afterForm(form, progress.calls.end());
    ASSERT_GE(afterForm.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(afterForm.begin(), afterForm.begin() + 5),
              (std::vector<std::string>{"form", "pump before the write", "text Wegschrijven NUV",
                                        "step format %d%% gedaan 0 100", "pump before the write"}));
    EXPECT_EQ(afterForm.back(), "step format %d%% gedaan 0 100");
}

// The write after each file keeps a store another explorer wrote meanwhile, and tells it then,
// not at the next write; a Link File's write does the same.
TEST_F(AddFileTest, AStoreAnotherRunWroteIsToldAtTheWriteThatKeptIt) {
    userRole = 1;
    AnotherRunWritesTheStore("van de ander");
    prompts.AnswerMessage(IDOK);
    Add("in/rapport.pdf");
    std::vector<std::string> kept = KeptStores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{KeptStoreText(kept[0])});

    AnotherRunWritesTheStore("weer van de ander");
    prompts.AnswerMessage(IDOK);
    Write("in/gekoppeld.pdf", "gekoppeld");
    RecordingProgress progress;
    ASSERT_TRUE(LinkFileToDocument(brief, Path("in/gekoppeld.pdf"), progress));
    const std::string first = kept[0];
    kept = KeptStores();
    ASSERT_EQ(kept.size(), 2u);
    const std::string second = kept[0] == first ? kept[1] : kept[0];
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{KeptStoreText(first), KeptStoreText(second)}));
}

// The form copies the file; a file that does not reach the store is not added, and what was
// not added, and a store that cannot be written, are told when the batch ends.
TEST_F(AddFileTest, FailuresAreToldWhenTheBatchEnds) {
    userRole = 1;
    SetAddItemForm([this] {
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        forms.push_back(addSession.fileFacts);
        if (forms.size() == 2) platform::DeleteFile(addSession.fileFacts.path);
        CopyAddedFileIntoStore(doc);
    });
    Add("in/goed.pdf", "goed");
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000003.nuv"), "goed");
    const int before = nuvGetNoDocuments();
    Add("in/verdwenen.pdf");
    EXPECT_EQ(nuvGetNoDocuments(), before) << "the document of the file not stored is gone";
    // The store's place is taken by a folder: writing it fails, the folder stays.
    platform::DeleteFile(Path("sys\\12.xml"));
    ASSERT_TRUE(platform::CreateDirectories(Path("sys\\12.xml")));
    Add("in/derde.pdf");
    EXPECT_TRUE(Exists("doc\\00\\00\\00\\00000005.nuv"));
    prompts.AnswerMessage(IDOK);
    FinishAddBatch();
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{
                  "Deze bestanden zijn niet toegevoegd, omdat ze niet (volledig) in het NUV "
                  "konden worden opgeslagen:\n" +
                  Path("in/verdwenen.pdf") +
                  ": de map of het bestand bestaat niet\n\nHet NUV kon niet worden weggeschreven "
                  "naar " +
                  Path("sys/12.xml") +
                  ": er staat een map met die naam. Het vorige bestand is bewaard."});
    FinishAddBatch();  // a batch that went well tells nothing
}

// "Annuleren" of the batch while a file is read for its checksum leaves that file out before
// its form, and while it is copied into the store leaves it out without a word of failure:
// the user asked for it.
TEST_F(AddFileTest, ACancelWhileAFileIsReadOrCopiedLeavesItOutSilently) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    const std::string big(1 << 20, 'x');
    struct Case {
        const char* when;
        std::size_t positionsBeforeTheCancel;  // of the checksum and the copy together
        int forms;
    };
    const Case cases[] = {{"reading", 5, 0}, {"copying", (1 << 20) + 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        RecordingProgress progress;
        progress.cancelAfter = c.positionsBeforeTheCancel;
        frame->SetRunningProgress(&progress);
        forms.clear();
        SetAddItemForm([this] {
            forms.push_back(addSession.fileFacts);
            CopyAddedFileIntoStore(nuvInsertDocument(nuvGetDocumentType(0)));
        });
        const int before = nuvGetNoDocuments();
        Add(std::string("in/") + c.when + ".pdf", big);
        frame->SetRunningProgress(nullptr);
        EXPECT_EQ(static_cast<int>(forms.size()), c.forms);
        EXPECT_EQ(nuvGetNoDocuments(), before);
        FinishAddBatch();
        EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{});
    }
}

// An administrator adds files while no project is open (the project's templates were
// missing): the command tells that no project is open, and no store is written.
TEST_F(ExplorerTest, AddingWithoutAProjectWritesNoStore) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Er is geen NUV geopend."}));
    EXPECT_FALSE(Exists("sys\\12.xml"));
    EXPECT_FALSE(Exists("sys\\12.cpy"));
}

TEST(AddBatchReportTest, NamesAtMostTwentyFilesOfAKind) {
    ScriptedPrompts prompts;
    fw::SetPrompts(&prompts);
    for (int i = 1; i <= 22; ++i) NoteFileSkipped("f" + std::to_string(i));
    prompts.AnswerMessage(IDOK);
    FinishAddBatch();
    std::string expected = "Deze bestanden zijn overgeslagen, omdat het geen leesbare bestanden zijn:\n";
    for (int i = 1; i <= 20; ++i) expected += "f" + std::to_string(i) + "\n";
    expected += "... en nog 2 bestand(en)";
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{expected});
    fw::SetPrompts(nullptr);
}

}  // namespace

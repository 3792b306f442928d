// Several program runs on one project at once, as the explorers of the users of one archive on
// a shared folder: each run in a process of its own (the test's own and its OtherRuns), opened
// and closed as the program does, some killed (kill -9) on the way. Whatever the order, every
// document that the store, a kept store, the session backup or the read copy lists keeps the
// bytes of its stored file, and what every run wrote stays in some store file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "app/nuv_app.h"
#include "app/program_state.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "listed_stored_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "operations/deleting/document_delete.h"
#include "operations/merging/project_merge.h"
#include "operations/opening/project_open.h"
#include "operations/opening/read_pump.h"
#include "operations/progress/progress_callback.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "other_run.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "project_files.h"
#include "recording_progress.h"
#include "res/resource.h"

namespace {

constexpr const char* kBytes = "0123456789";

std::string Number(int n) {
    char text[9];
    std::snprintf(text, sizeof text, "%08d", n);
    return text;
}

document* DocumentNumbered(int n) {
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
        if (d->number && Number(n) == d->number) return d;
    }
    return nullptr;
}

// The run deletes the documents of these numbers, as the list's delete does.
void DeleteNumbers(std::initializer_list<int> numbers) {
    std::vector<document*> documents;
    for (int n : numbers) documents.push_back(DocumentNumbered(n));
    DeleteDocuments(documents, nullptr);
}

// The run adds a document with a stored file of ten bytes named name and writes its store, as
// an add does; answers its number.
std::string AddDocument(const std::string& name) {
    document* doc = nuvInsertDocument(nuvGetDocumentType(0));
    nuvSetDocumentFileName(doc, name.c_str());
    nuvSetDocumentFileExtension(doc, "pdf");
    nuvSetDocumentFileSize(doc, "10");
    platform::CreateDirectories(platform::FolderOf(nuvGetDocumentPath(doc)));
    platform::WriteBinaryFile(nuvGetDocumentPath(doc), kBytes);
    WriteStoreAndReport();
    return doc->number;
}

class SeveralRunsTest : public ExplorerTest {
public:
    using ExplorerTest::Path;

protected:
    // An administrator's project of four documents, 00000001 to 00000004, with their stored
    // files; the systematics has more than 15 elements, so that the read of the open is
    // pumped before the store is read.
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProjectIn("");
        fw::SetPrompts(&answers);
    }

    // The project in folder (relative; "" for the test's own).
    void WriteProjectIn(const std::string& folder) const {
        const std::string at = folder.empty() ? "" : folder + "/";
        projectfiles::Shape shape;
        shape.longDocumentType = true;
        std::vector<projectfiles::StoredDocument> documents;
        for (int n = 1; n <= 4; ++n) {
            documents.push_back({"Type0", "UID_0000001" + std::to_string(n), Number(n),
                                 "stuk" + std::to_string(n), "UID_00000001"});
            Write(at + "doc/00/00/00/" + Number(n) + ".nuv", kBytes);
        }
        WriteProjectFiles(projectfiles::Systematics(shape),
                          projectfiles::Store({{"UID_00000001", "Archief"}}, documents), folder);
        Write(at + "BEHEERDER", "");
    }

    std::string Folder() const { return Path(""); }
    // This process starts as a new run on the project, and ends as one.
    void Open() { OpenAsANewRun(Folder()); }
    void Close() { CloseTheRun(); }

    // What no copy of the store may show: a listed document without its whole stored file.
    std::vector<std::string> Faults(const std::string& folder = "") const {
        return ListedWithoutWholeFile(Path(folder));
    }
    bool Whole(int n) const { return Read("doc/00/00/00/" + Number(n) + ".nuv") == kBytes; }
    bool Empty(int n) const { return Read("doc/00/00/00/" + Number(n) + ".nuv").empty(); }
    // Whether some store file of the project (the store, a kept store, the backup, the read or
    // write copy, a store kept at a failed close) lists the document numbered number.
    bool ListedSomewhere(const std::string& number, const std::string& folder = "") const {
        for (const auto& entry :
             std::filesystem::directory_iterator(Path(folder.empty() ? "sys" : folder + "/sys"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("12.", 0) != 0 || name.find(".sessie-") != std::string::npos) continue;
            const std::vector<std::string> listed = ListedNumbers(entry.path().string());
            if (std::count(listed.begin(), listed.end(), number)) return true;
        }
        return false;
    }

    bool DocumentListed(int n) const {
        const std::vector<std::string> listed = ListedNumbers(Path("sys/12.xml"));
        return std::count(listed.begin(), listed.end(), Number(n)) > 0;
    }

    // The store's folder on another disk, sys a symbolic link to it.
    void PutSysElsewhere() const {
        std::filesystem::create_directories(Path("elsewhere"));
        std::filesystem::rename(Path("sys"), Path("elsewhere/sys"));
        std::filesystem::create_directory_symlink(Path("elsewhere/sys"), Path("sys"));
    }

    // Steps of another run.
    OtherRun::Step OpenStep() {
        return [this] { OpenAsANewRun(Folder()); };
    }
    static OtherRun::Step CloseStep() {
        return [] { CloseTheRun(); };
    }

    AnsweringPrompts answers{IDYES};
};

// The answer every question of the other runs gets, and whether a third run is open too.
class RunsAnsweringTest : public SeveralRunsTest,
                          public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    int Answer() const { return std::get<0>(GetParam()); }
    bool ThirdRun() const { return std::get<1>(GetParam()); }
};

// Whether sys is a link to the store's folder elsewhere: the runs see each other there as in a
// plain sys.
class SysPlacementTest : public SeveralRunsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SeveralRunsTest::SetUp();
        if (GetParam()) PutSysElsewhere();
    }
};

std::string SysPlacementName(bool sysElsewhere) {
    return sysElsewhere ? "SysLinkedElsewhere" : "PlainSys";
}

// The answer every question of the other runs, or of the test's own run, gets, and the place
// of sys as above.
class AnswerTest : public SeveralRunsTest,
                   public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        SeveralRunsTest::SetUp();
        if (std::get<1>(GetParam())) PutSysElsewhere();
    }
    int Answer() const { return std::get<0>(GetParam()); }
};

std::string AnswerName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return (std::get<0>(info.param) == IDYES ? "Ja" : "Nee") +
           SysPlacementName(std::get<1>(info.param));
}

std::string RunsAnsweringName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return std::string(std::get<0>(info.param) == IDYES ? "Ja" : "Nee") +
           (std::get<1>(info.param) ? "ThreeRuns" : "TwoRuns");
}

// A opens, B opens (answering whatever it is asked), A closes and opens again, deletes three
// documents and closes: B still lists them, so their stored files keep their bytes, also once
// B has written its store and closed. With a third run C open throughout, the same.
TEST_P(RunsAnsweringTest, ARunThatClosesAndOpensAgainSeesTheRunStillOpen) {
    Open();
    OtherRun b({OpenStep(), [] { WriteStoreAndReport(); }, CloseStep()}, Answer());
    ASSERT_TRUE(b.Next());
    std::optional<OtherRun> c;
    if (ThirdRun()) {
        c.emplace(std::vector<OtherRun::Step>{OpenStep(), CloseStep()}, Answer());
        ASSERT_TRUE(c->Next());
    }
    Close();
    Open();
    DeleteNumbers({1, 2, 3});
    Close();
    for (int n : {1, 2, 3}) EXPECT_TRUE(Whole(n)) << Number(n);

    ASSERT_TRUE(b.Next());
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "after B's write";
    ASSERT_TRUE(b.Next());
    if (c) {
        ASSERT_TRUE(c->Next());
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "after the close of the others";
    for (int n : {1, 2, 3}) EXPECT_TRUE(Whole(n)) << Number(n);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunsAnsweringTest,
                         ::testing::Combine(::testing::Values(IDYES, IDNO), ::testing::Bool()),
                         RunsAnsweringName);

// A deletes a document; B opens after the delete, so lists it no more; A closes while B runs:
// the stored file keeps its bytes; B's orderly close, with no other run open and no copy of the
// store listing the document, empties it.
TEST_P(SysPlacementTest, ADeletedDocumentsFileIsEmptiedAtTheCloseOfTheLastRun) {
    Open();
    DeleteNumbers({1});
    OtherRun b({OpenStep(), CloseStep()}, IDYES);
    ASSERT_TRUE(b.Next());
    Close();
    EXPECT_TRUE(Whole(1)) << "another run is open";
    ASSERT_TRUE(b.Next());
    EXPECT_TRUE(Empty(1)) << "no run, no copy of the store lists it";
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Places, SysPlacementTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return SysPlacementName(info.param);
                         });

// A run deletes a document and is killed. The next start's "Ja" brings the document back whole;
// "Nee" keeps the delete, and the stored file is emptied at the orderly close.
TEST_P(AnswerTest, TheDeletesOfAKilledRunAreEmptiedOnceTheUserKeepsThem) {
    OtherRun killed({OpenStep(), [] { DeleteNumbers({1}); }}, IDYES);
    ASSERT_TRUE(killed.Next());
    ASSERT_TRUE(killed.Next());
    killed.Kill();
    answers = AnsweringPrompts(Answer());
    Open();
    Close();
    EXPECT_EQ(answers.yesNoQuestions, 1);
    if (Answer() == IDYES) {
        EXPECT_TRUE(ListedSomewhere(Number(1)));
        EXPECT_TRUE(Whole(1));
    } else {
        EXPECT_FALSE(ListedSomewhere(Number(1)));
        EXPECT_TRUE(Empty(1));
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A opens and adds two documents; B starts while A runs: B is not asked to undo A's session
// (whatever it would answer), and is told why; then A is killed. A's two documents are in
// a store file with their stored files.
TEST_P(AnswerTest, NoRestoreIsOfferedOfASessionThatStillRuns) {
    OtherRun a({OpenStep(),
                [] {
                    AddDocument("eerste");
                    AddDocument("tweede");
                }},
               IDYES);
    ASSERT_TRUE(a.Next());
    ASSERT_TRUE(a.Next());
    answers = AnsweringPrompts(Answer());
    Open();
    a.Kill();
    EXPECT_EQ(answers.yesNoQuestions, 0);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_NE(answers.texts[0].find("12.xml~"), std::string::npos) << answers.texts[0];
    Close();
    for (int n : {5, 6}) EXPECT_TRUE(ListedSomewhere(Number(n))) << Number(n);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The restore of a killed session that wrote the store keeps what the session wrote in a store
// file of its own before it puts the store back.
TEST_F(SeveralRunsTest, TheRestoreKeepsTheStoreItPutsBack) {
    OtherRun killed({OpenStep(), [] { AddDocument("nieuw"); }}, IDYES);
    ASSERT_TRUE(killed.Next());
    ASSERT_TRUE(killed.Next());
    killed.Kill();
    Open();
    EXPECT_EQ(answers.yesNoQuestions, 1);
    EXPECT_FALSE(ListedNumbers(Path("sys/12.xml")).size() == 5u);
    EXPECT_TRUE(ListedSomewhere(Number(5)));
    Close();
    EXPECT_TRUE(ListedSomewhere(Number(5)));
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         ::testing::Combine(::testing::Values(IDYES, IDNO), ::testing::Bool()),
                         AnswerName);

// At its first repaint, which the open's read makes before it reads the store, another run (in
// a process of its own) opens the project, adds two documents and closes: between the session
// backup and the read.
void WriteBetweenBackupAndRead(RecordingProgress& progress, const std::string& folder) {
    progress.onPump = [folder, done = false]() mutable {
        if (std::exchange(done, true)) return;
        const pid_t other = ::fork();
        if (other == 0) {
            AnsweringPrompts prompts(IDYES);
            fw::SetPrompts(&prompts);
            OpenAsANewRun(folder);
            AddDocument("tussendoor1");
            AddDocument("tussendoor2");
            CloseTheRun();
            _exit(0);
        }
        ::waitpid(other, nullptr, 0);
    };
}

// Another run adds two documents between this open's backup and its read, and this session is
// then killed: the restore at the next start takes the other run's documents for none of this
// session's additions; they stay listed, with their stored files.
TEST_F(SeveralRunsTest, AnOpenOverlappingAnotherRunsWriteBacksUpWhatItRead) {
    OtherRun killed({[this] {
                        ResetProgramState();
                        RecordingProgress progress;
                        WriteBetweenBackupAndRead(progress, Folder());
                        ::OpenProject({Folder(), Folder() + "\\"}, progress);
                    }},
                    IDYES);
    ASSERT_TRUE(killed.Next());
    killed.Kill();
    Open();
    EXPECT_EQ(answers.yesNoQuestions, 1);
    for (int n : {5, 6}) EXPECT_TRUE(ListedSomewhere(Number(n))) << Number(n);
    for (int n : {5, 6}) EXPECT_TRUE(Whole(n)) << Number(n);
    Close();
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A read copy older than the session backup is of an earlier session: left by a close killed
// between the removal of its backup and that of its read copy, or by a "Nee" killed between the
// backup's renewal and the removal of the old read copy. The restore never takes it as the
// state: what the store held when the backup was made stays, with its files.
TEST_F(SeveralRunsTest, AReadCopyOlderThanTheBackupIsNeverRestored) {
    const std::string before = Read("sys/12.xml");
    Open();
    AddDocument("bewaard1");
    AddDocument("bewaard2");
    Close();
    Write("sys/12.rcp", before);
    platform::CopyFile(Path("sys/12.xml"), Path("sys/12.xml~"), false);
    ASSERT_LT(platform::Stat(Path("sys/12.rcp"))->creationTime,
              platform::Stat(Path("sys/12.xml~"))->creationTime);
    Open();
    EXPECT_EQ(answers.yesNoQuestions, 1);
    Close();
    for (int n : {5, 6}) {
        EXPECT_TRUE(DocumentListed(n)) << Number(n);
        EXPECT_TRUE(Whole(n)) << Number(n);
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A merge reads the store of its input and copies its stored files: a run of the input project
// that closes meanwhile sees the merge as a run on its project, so the stored file of a document
// it deleted, which the merge read as listed, keeps its bytes and is merged whole.
TEST_F(SeveralRunsTest, AMergeIsARunOnItsInputAsLongAsItReadsIt) {
    std::filesystem::create_directories(Path("invoer"));
    for (const char* part : {"template", "sys", "doc", "BEHEERDER"}) {
        std::filesystem::copy(Path(part), Path("invoer") + "/" + part,
                              std::filesystem::copy_options::recursive);
    }
    const std::string input = Path("invoer");
    // The input's own run deletes document 1 and keeps the project open.
    OtherRun inputRun({[input] { OpenAsANewRun(input); }, [] { DeleteNumbers({1}); }, CloseStep()},
                      IDYES);
    ASSERT_TRUE(inputRun.Next());
    Open();
    ProjectMerge merge(input);
    ASSERT_TRUE(merge.Open());
    ASSERT_TRUE(merge.Fits());
    ASSERT_TRUE(inputRun.Next());  // the delete, after the merge read the input
    RecordingProgress progress;
    progress.onText = [&, closed = false](const std::string& text) mutable {
        if (closed || text != "Kopieren bestand") return;
        closed = true;
        EXPECT_TRUE(inputRun.Next());  // the input's run closes while the files are copied
    };
    merge.CopyDocuments(progress);
    EXPECT_EQ(Read("invoer/doc/00/00/00/00000001.nuv"), kBytes);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
    ASSERT_TRUE(WriteStoreAndReport());
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the merged documents, with their files";
}

// A close whose write cannot have the writers' turn, another program holding it longer than the
// wait, keeps the session's work: "Nee" to trying again puts the session's store in a file of its
// own beside the store, which lists what the session changed.
TEST_F(SeveralRunsTest, ACloseThatCannotHaveItsTurnKeepsTheSessionsStoreBesideIt) {
    answers = AnsweringPrompts(IDNO);
    Open();
    nuvSetProjectInfo("Gewijzigd bij het sluiten", "", "");  // written at the close
    const std::string store = Path("sys/12.xml");
    OtherRun holder({[store] { new NUVKernel::StoreTurn(store); }}, IDYES);
    ASSERT_TRUE(holder.Next());
    Close();
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_NE(answers.texts[0].find("was het NUV nog aan het wegschrijven"), std::string::npos)
        << answers.texts[0];
    EXPECT_EQ(answers.texts[1].rfind("De wijzigingen van deze sessie zijn bewaard in ", 0), 0u);
    EXPECT_EQ(Read("sys/12.xml").find("Gewijzigd bij het sluiten"), std::string::npos);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("12.niet-weggeschreven-", 0) == 0) {
            kept = Read("sys/" + name).find("Gewijzigd bij het sluiten") != std::string::npos;
        }
    }
    EXPECT_TRUE(kept);
}

// The lock file warns a third user while a run has the project open: a run that closes while
// another runs leaves it, and the last to close removes it, as every run removes its sign.
TEST_F(SeveralRunsTest, TheLockFileStaysUntilTheLastRunCloses) {
    Open();
    NUVKernel::GlobalSession::Instance()->updateLock();  // as the window's activation does
    // B is warned of the lock, goes on, and its own window writes the lock anew.
    OtherRun b({[this] {
                    OpenAsANewRun(Folder());
                    NUVKernel::GlobalSession::Instance()->updateLock();
                },
                CloseStep()},
               IDYES);
    ASSERT_TRUE(b.Next());
    EXPECT_TRUE(Exists("sys/12.xml.lock"));
    Close();
    EXPECT_TRUE(Exists("sys/12.xml.lock"));
    ASSERT_TRUE(b.Next());
    EXPECT_FALSE(Exists("sys/12.xml.lock"));
    for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
        EXPECT_EQ(entry.path().filename().string().find(".sessie-"), std::string::npos)
            << entry.path();
    }
}

// A run that opened the project while another had it open found that run's session backup and
// made none of its own: the undo of its additions, which the next start would do from the backup,
// is refused, saying why, and the program goes on.
TEST_F(SeveralRunsTest, AdditionsAreNotUndoneFromTheBackupOfAnotherRunsSession) {
    OtherRun a({OpenStep()}, IDYES);
    ASSERT_TRUE(a.Next());
    Open();
    CMainFrame* frame = CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    answers.texts.clear();
    frame->SendMessage(WM_COMMAND, ID_UNDO_ADDITIONS);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(
        answers.texts[0],
        "De toevoegingen van deze sessie kunnen niet ongedaan worden gemaakt: de reservekopie " +
            Path("sys/12.xml~") +
            " is niet van het begin van deze sessie, maar van een sessie van een ander "
            "programma, dat het NUV al open had.");
    EXPECT_EQ(theApp.m_pMainWnd, frame);
    EXPECT_TRUE(NUVKernel::GlobalSession::Instance()->RemoveBackupFileOnClose());
}

// Kills its process at the n-th repaint of the work it is given to: a kill after each step.
void KillAtRepaint(RecordingProgress& progress, int n) {
    progress.onPump = [n]() mutable {
        if (--n == 0) ::raise(SIGKILL);
    };
}

// The answers of the two starts after a killed session.
class KilledStartTest : public SeveralRunsTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

std::string KilledStartName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    auto name = [](int answer) { return answer == IDYES ? "Ja" : "Nee"; };
    return std::string(name(std::get<0>(info.param))) + "Then" + name(std::get<1>(info.param));
}

// A session adds document 5, deletes document 1 and is killed. The next start answers the restore
// question and is killed after each of its steps in turn (at each repaint of its open, its
// restore, its read and its emptying), and the start after it answers again and closes in order:
// after every kill and after the last close every document a copy of the store lists has its
// whole stored file, and what the killed session wrote (document 5) is in some store file.
TEST_P(KilledStartTest, AStartKilledAfterAnyStepLosesNothing) {
    const auto [firstAnswer, secondAnswer] = GetParam();
    bool everyStepTried = false;
    for (int step = 1; step < 60 && !everyStepTried; ++step) {
        SCOPED_TRACE("killed at repaint " + std::to_string(step));
        const std::string folder = "start" + std::to_string(step);
        const std::string project = Path(folder);
        WriteProjectIn(folder);
        OtherRun session({[project] {
                             OpenAsANewRun(project);
                             AddDocument("nieuw");
                             DeleteNumbers({1});
                             ::raise(SIGKILL);
                         }},
                         IDYES);
        EXPECT_FALSE(session.Next());
        OtherRun killedStart({[project, step] {
                                 ResetProgramState();
                                 RecordingProgress progress;
                                 KillAtRepaint(progress, step);
                                 ::OpenProject({project, project + "\\"}, progress);
                                 CloseTheRun();
                             }},
                             firstAnswer);
        everyStepTried = killedStart.Next();
        EXPECT_EQ(Faults(folder), std::vector<std::string>{}) << "after the kill";
        EXPECT_TRUE(ListedSomewhere(Number(5), folder)) << "after the kill";
        answers = AnsweringPrompts(secondAnswer);
        OpenAsANewRun(project);
        CloseTheRun();
        EXPECT_EQ(Faults(folder), std::vector<std::string>{}) << "after the next start";
        EXPECT_TRUE(ListedSomewhere(Number(5), folder)) << "after the next start";
    }
    EXPECT_TRUE(everyStepTried);
}

INSTANTIATE_TEST_SUITE_P(Answers, KilledStartTest,
                         ::testing::Combine(::testing::Values(IDYES, IDNO),
                                            ::testing::Values(IDYES, IDNO)),
                         KilledStartName);

}  // namespace

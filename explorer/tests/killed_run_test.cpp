// A run killed (kill -9) at a step of adding a file, of deleting documents, of merging another
// project or of the close: the next start, whichever answer its user gives to the restore
// question, finds every document that the store, its session backup or its read copy lists with
// its whole stored file, in the run's project and in the project it merged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "app/program_state.h"
#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "listed_stored_files.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/added_file_document.h"
#include "operations/closing/session_close.h"
#include "operations/deleting/document_delete.h"
#include "operations/merging/project_merge.h"
#include "operations/opening/project_open.h"
#include "operations/progress/progress.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "platform/text_mode.h"
#include "recording_progress.h"

namespace {

class KilledRunTest;

// The work of a run, and how it ends: killed by a file-size limit set before it, or by itself
// when the work is done.
struct KillPoint {
    const char* name;
    std::function<void(KilledRunTest& test)> work;
    std::size_t fileSizeLimit;  // 0: none
    // Where the kill came, as the files show it: the documents the store lists, whether the
    // session backup is there, and whether the added file's stored file (00000003.nuv, or that
    // of the first merged copy) is.
    std::vector<std::string> storeLists;
    bool backupLeft;
    bool addedFileStored;
};

void PrintTo(const KillPoint& k, std::ostream* out) {
    *out << k.name;
}

void KillSelf() {
    ::raise(SIGKILL);
}

class KilledRunTest : public ExplorerTest, public ::testing::WithParamInterface<KillPoint> {
public:
    using ExplorerTest::Path;
    using ExplorerTest::prompts;
    using ExplorerTest::Write;

protected:
    // The project in folder, opened as the previous run opened it, with the stored files of
    // its two documents; the files the run adds: in/rapport.pdf of 64 KB, in/klein.pdf; and the
    // project the run merges, a copy of the run's (MergeInput).
    void OpenRunProject(const std::string& folder) {
        runFolder = folder;
        Write("in/rapport.pdf", std::string(1 << 16, 'r'));
        Write("in/klein.pdf", "klein");
        for (const std::string& project : {folder, MergeInput()}) {
            WriteProject({}, project);
            for (const char* number : {"00000001", "00000002"}) {
                Write(project + "\\doc\\00\\00\\00\\" + number + ".nuv", "0123456789");
            }
        }
        ExplorerTest::OpenProject(folder);
        ASSERT_EQ(ListedWithoutWholeFile(Path(folder)), std::vector<std::string>{});
    }

public:
    std::string MergeInput() const { return runFolder + "-invoer"; }

protected:
    // The work in a child process, which must end killed.
    void RunKilled(const KillPoint& point) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (point.fileSizeLimit) EndAtFileSize(point.fileSizeLimit);
            point.work(*this);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not killed";
    }

    std::string runFolder;

    // The next start in folder, as the program opens a project; a left session backup asks
    // the restore question, which gets answer.
    void StartAgain(const std::string& folder, int answer) {
        ForgetKernelSession();
        ResetProgramState();
        if (Exists(folder + "\\sys\\12.xml~")) prompts.AnswerMessage(answer);
        prompts.AllowPlainMessages();  // where the restore kept the store it replaced
        DummyDualCallback progress;
        ASSERT_TRUE(::OpenProject({Path(folder), Path(folder) + "\\"}, progress));
        prompts.ExpectAllAnswered();
    }
};

TEST_P(KilledRunTest, EveryListedDocumentKeepsItsWholeStoredFile) {
    const KillPoint& point = GetParam();
    for (const int answer : {IDYES, IDNO}) {
        const std::string folder = answer == IDYES ? "ja" : "nee";
        SCOPED_TRACE(folder);
        OpenRunProject(folder);
        RunKilled(point);
        std::vector<std::string> listed = ListedNumbers(Path(folder + "\\sys\\12.xml"));
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, point.storeLists);
        EXPECT_EQ(Exists(folder + "\\sys\\12.xml~"), point.backupLeft);
        EXPECT_EQ(Exists(folder + "\\doc\\00\\00\\00\\00000003.nuv"), point.addedFileStored);
        EXPECT_EQ(ListedWithoutWholeFile(Path(folder)), std::vector<std::string>{})
            << "after the kill";
        EXPECT_EQ(ListedWithoutWholeFile(Path(MergeInput())), std::vector<std::string>{})
            << "the merged project, after the kill";
        StartAgain(folder, answer);
        EXPECT_EQ(ListedWithoutWholeFile(Path(folder)), std::vector<std::string>{})
            << "after the next start";
    }
}

document* Brief() {
    return nuvGetDocumentExisting("brief", "pdf");
}

// The file of 64 KB added by an administrator, as the metadata form adds it.
void AddFile(KilledRunTest& test) {
    userRole = 1;
    SetAddItemForm([] {
        if (ChooseDocumentForFile()) CopyAddedFileIntoStore(addSession.currentDocument);
    });
    StartAddBatch(1);
    AddFileToProject(test.Path("in/rapport.pdf"));
}

// A small file added; once it is copied and recorded, no file may grow beyond 500 bytes, which
// the store's write passes.
void AddSmallFileThenLimit(KilledRunTest& test) {
    userRole = 1;
    SetAddItemForm([] {
        if (ChooseDocumentForFile()) CopyAddedFileIntoStore(addSession.currentDocument);
        EndAtFileSize(500);
    });
    StartAddBatch(1);
    AddFileToProject(test.Path("in/klein.pdf"));
}

void Delete(KilledRunTest&) {
    userRole = 1;
    DeleteDocuments({Brief()}, nullptr);
}

// The merge of the run's MergeInput, read and fitted; then, before the documents are copied,
// beforeCopies. The copies take the numbers 3 (nota's) and 4 (brief's).
void Merge(KilledRunTest& test, const std::function<void()>& beforeCopies = {},
           IDualProgressCallBack* progress = nullptr) {
    userRole = 1;
    ownSession = kernel::CurrentSession();
    startDirectory = platform::CurrentDirectory();
    test.prompts.AllowPlainMessages();  // the merge's summary
    ProjectMerge merge(test.Path(test.MergeInput()));
    if (!merge.Open() || !merge.Fits()) return;
    if (beforeCopies) beforeCopies();
    DummyDualCallback none;
    merge.CopyDocuments(progress ? *progress : none);
}

// The merge on a disk too full for a stored file, the store written afterwards.
void MergeOnAFullDiskThenWrite(KilledRunTest& test) {
    {
        std::optional<FileSizeLimit> full;
        Merge(test, [&] { full.emplace(5); });
    }
    WriteStoreAndReport();
}

// The merge while another program run takes the number of brief's copy and writes its own file
// there, as the first stored file is copied; the store written afterwards.
void MergeWithANumberTakenThenWrite(KilledRunTest& test) {
    RecordingProgress progress;
    progress.onText = [taken = false](const std::string& text) mutable {
        if (taken || text != "Kopieren bestand") return;
        taken = true;
        platform::WriteBinaryFile(nuvGetDocumentPath(nuvGetFirstDocument()), "van een ander");
    };
    Merge(test, {}, &progress);
    WriteStoreAndReport();
}

// The close's steps for an administrator, progress reporting the emptying.
void Close(IDualProgressCallBack& progress) {
    CloseSessionFiles(WriteStoreAndReport(), progress);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledRunTest,
    ::testing::Values(
        KillPoint{
            "addingWhileTheFileIsCopied", AddFile, 1 << 14, {"00000001", "00000002"}, true, false},
        KillPoint{"addingWhileTheStoreIsWritten",
                  AddSmallFileThenLimit,
                  0,
                  {"00000001", "00000002"},
                  true,
                  true},
        KillPoint{"afterTheAdd",
                  [](KilledRunTest& test) {
                      AddFile(test);
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002", "00000003"},
                  true,
                  true},
        KillPoint{
            "deletingWhileTheStoreIsWritten", Delete, 200, {"00000001", "00000002"}, true, false},
        KillPoint{"afterTheDelete",
                  [](KilledRunTest& test) {
                      Delete(test);
                      KillSelf();
                  },
                  0,
                  {"00000002"},
                  true,
                  false},
        KillPoint{"closingWhileTheStoreIsWritten",
                  [](KilledRunTest& test) {
                      Delete(test);
                      EndAtFileSize(200);
                      DummyDualCallback none;
                      Close(none);
                  },
                  0,
                  {"00000002"},
                  true,
                  false},
        KillPoint{"closingAsTheStoredFilesAreEmptied",
                  [](KilledRunTest& test) {
                      Delete(test);
                      RecordingProgress progress;
                      progress.onPump = [&progress] {
                          if (std::find(progress.calls.begin(), progress.calls.end(),
                                        "text Legen bestanden") != progress.calls.end()) {
                              KillSelf();
                          }
                      };
                      Close(progress);
                  },
                  0,
                  {"00000002"},
                  false,
                  false},
        KillPoint{"afterTheClose",
                  [](KilledRunTest& test) {
                      Delete(test);
                      DummyDualCallback none;
                      Close(none);
                      KillSelf();
                  },
                  0,
                  {"00000002"},
                  false,
                  false},
        KillPoint{"afterTheMergedProjectIsRead",
                  [](KilledRunTest& test) { Merge(test, KillSelf); },
                  0,
                  {"00000001", "00000002"},
                  true,
                  false},
        KillPoint{"mergingWhileAFileIsCopied",
                  [](KilledRunTest& test) { Merge(test, [] { EndAtFileSize(5); }); },
                  0,
                  {"00000001", "00000002"},
                  true,
                  false},
        KillPoint{"afterTheMerge",
                  [](KilledRunTest& test) {
                      Merge(test);
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002"},
                  true,
                  true},
        KillPoint{"mergingWhileTheStoreIsWritten",
                  [](KilledRunTest& test) {
                      Merge(test);
                      EndAtFileSize(200);
                      WriteStoreAndReport();
                  },
                  0,
                  {"00000001", "00000002"},
                  true,
                  true},
        KillPoint{"afterTheMergeAndTheStoreWrite",
                  [](KilledRunTest& test) {
                      Merge(test);
                      WriteStoreAndReport();
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002", "00000003", "00000004"},
                  true,
                  true},
        KillPoint{"afterAMergeOnAFullDiskAndTheStoreWrite",
                  [](KilledRunTest& test) {
                      MergeOnAFullDiskThenWrite(test);
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002"},
                  true,
                  false},
        KillPoint{"afterAMergeWhoseNumberAnotherRunTookAndTheStoreWrite",
                  [](KilledRunTest& test) {
                      MergeWithANumberTakenThenWrite(test);
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002", "00000003"},
                  true,
                  true},
        KillPoint{"afterTheMergeAndTheClose",
                  [](KilledRunTest& test) {
                      Merge(test);
                      DummyDualCallback none;
                      Close(none);
                      KillSelf();
                  },
                  0,
                  {"00000001", "00000002", "00000003", "00000004"},
                  false,
                  true}),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace

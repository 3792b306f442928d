// A project whose store or systematics the open could not read whole: the user is told at
// once, nothing of the session is written over the store, adding, linking, merging and
// importing are refused with the reason, and the close names the reason of its refused write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/add_item.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "modal_dialogs.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/unread_project_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/document_delete.h"
#include "operations/project_state.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "res/resource.h"

namespace {

class UnreadProjectTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProject();
        Write("BEHEERDER", "");
    }

    // file (relative) cut to half its bytes.
    void CutInHalf(const std::string& file) const {
        const std::string whole = Read(file);
        Write(file, whole.substr(0, whole.size() / 2));
    }

    // The messages shown since the first count of them.
    std::vector<std::string> MessagesSince(std::size_t count) const {
        const std::vector<std::string> texts = prompts.MessageTexts();
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(count),
                                        texts.end());
    }

    // The start-up's open, in a window.
    CMainFrame* Start() {
        CMainFrame* frame = CreateMainFrame(true);
        EXPECT_NE(frame, nullptr);
        return frame;
    }

    std::string StoreText() const {
        return "Het NUV " + Path("sys/12.xml") +
               " kon bij het openen niet (volledig) worden gelezen; wat er nu getoond wordt, is "
               "mogelijk onvolledig.\n\nNiets van deze sessie wordt in dit bestand weggeschreven; "
               "het blijft zoals het is.";
    }
    std::string RefusedCloseText() const {
        return "Het NUV kon niet worden weggeschreven naar " + Path("sys/12.xml") +
               ": het NUV is bij het openen niet volledig gelezen. De wijzigingen van deze sessie "
               "staan niet in dit bestand; het is gebleven zoals het was.";
    }
};

TEST_F(UnreadProjectTest, TheOpenNamesTheFileNotReadWholeBeforeTheUserCanWork) {
    struct Case {
        const char* what;
        const char* cut;  // the file cut in half; none: the project is whole
        std::string told;
    };
    const Case cases[] = {
        {"whole", nullptr, ""},
        {"store cut", "sys/12.xml", StoreText()},
        {"systematics cut", "template/_7.xml",
         "Het bestand " + Path("template/_7.xml") +
             " kon bij het openen niet (volledig) worden gelezen; wat er nu getoond wordt, is "
             "mogelijk onvolledig.\n\nNiets van deze sessie wordt in het NUV " +
             Path("sys/12.xml") + " weggeschreven; dat bestand blijft zoals het is."},
    };
    const std::string store = Read("sys/12.xml");
    const std::string systematics = Read("template/_7.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = prompts.MessageTexts().size();
        Write("sys/12.xml", store);
        Write("template/_7.xml", systematics);
        platform::DeleteFile(Path("sys/12.xml~"));
        if (c.cut) CutInHalf(c.cut);
        ForgetKernelSession();
        if (c.cut) prompts.AnswerMessage(IDOK);
        CMainFrame* frame = Start();
        prompts.ExpectAllAnswered();
        EXPECT_EQ(MessagesSince(before),
                  c.cut ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        // The session changed nothing: its close has nothing to tell.
        frame->SendMessage(WM_CLOSE);
        prompts.ExpectAllAnswered();
    }
}

// The close of a session that changed nothing tells nothing: nothing is lost. One that changed
// something names the reason of its refused write and keeps the session's store in a file of its
// own beside the store, which stays as it was, as does the backup, a copy of that same store,
// which the next start would only offer back. The next start tells it all again.
TEST_F(UnreadProjectTest, TheCloseNamesTheReasonAndTheNextStartTellsAgain) {
    CutInHalf("sys/12.xml");
    const std::string cut = Read("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    ASSERT_TRUE(Exists("sys/12.xml~"));
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{StoreText()}));
    EXPECT_EQ(Read("sys/12.xml"), cut);
    EXPECT_FALSE(Exists("sys/12.xml~"));
    EXPECT_FALSE(Exists("sys/12.xml.lock"));

    ForgetKernelSession();
    prompts.AnswerMessage(IDOK);
    frame = Start();
    EXPECT_EQ(prompts.MessageTexts().back(), StoreText());
    nuvSetProjectInfo("Gewijzigd", "na het openen", "");
    prompts.AnswerMessage(IDOK);  // the close's refused write
    prompts.AnswerMessage(IDOK);  // where the session's store is kept
    frame->SendMessage(WM_CLOSE);
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], RefusedCloseText());
    EXPECT_EQ(texts[3].rfind("De wijzigingen van deze sessie zijn bewaard in " +
                                 Path("sys/12.niet-weggeschreven-"),
                             0),
              0u)
        << texts[3];
    EXPECT_EQ(Read("sys/12.xml"), cut);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
        if (entry.path().filename().string().rfind("12.niet-weggeschreven-", 0) == 0) {
            kept = Read("sys/" + entry.path().filename().string()).find("Gewijzigd") !=
                   std::string::npos;
        }
    }
    EXPECT_TRUE(kept);
}

// A previous session that did not end in order left its backup, a whole store, and the store
// was cut since. Yes restores the backup; No keeps the cut store, which is told, and the
// backup, which the next start offers again.
TEST_F(UnreadProjectTest, ABackupLeftOverIsOfferedAgainUntilItIsRestored) {
    Write("sys/12.xml~", Read("sys/12.xml"));
    const std::string whole = Read("sys/12.xml");
    CutInHalf("sys/12.xml");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Ja" : "Nee");
        const std::size_t before = prompts.MessageTexts().size();
        ForgetKernelSession();
        prompts.AnswerMessage(answer);  // the restore question
        if (answer == IDYES) prompts.AnswerMessage(IDOK);  // where the cut store is kept
        if (answer == IDNO) {
            prompts.AnswerMessage(IDOK);  // the cut store is not copied over the backup
            prompts.AnswerMessage(IDOK);  // what is shown may be incomplete
        }
        CMainFrame* frame = Start();
        prompts.ExpectAllAnswered();
        if (answer == IDNO) {
            EXPECT_EQ(prompts.MessageTexts().back(), StoreText());
        } else {
            EXPECT_EQ(nuvGetNoDocuments(), 2);
        }
        frame->SendMessage(WM_CLOSE);
        prompts.ExpectAllAnswered();
        if (answer == IDNO) {
            EXPECT_EQ(MessagesSince(before).size(), 3u);  // the session changed nothing
            EXPECT_EQ(Read("sys/12.xml~"), whole);
        } else {
            EXPECT_EQ(MessagesSince(before).size(), 2u);  // the question, where the cut store is
            EXPECT_FALSE(Exists("sys/12.xml~"));
        }
    }
}

// Files copied into the store of a session that is never written would belong to no
// document: a drop and the add command are refused with the reason, before any file is asked
// for or copied.
TEST_F(UnreadProjectTest, AddingIsRefusedWithTheReason) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    Write("nieuw.pdf", "bytes");
    int formRuns = 0;
    SetAddItemForm([&] { ++formRuns; });
    const std::string refused =
        "Er kan niets worden toegevoegd: het NUV is bij het openen niet volledig gelezen; niets "
        "van deze sessie wordt in het NUV weggeschreven.";
    prompts.AnswerMessage(IDOK);
    DropFiles drop({Path("nieuw.pdf")});
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    prompts.ExpectAllAnswered();
    EXPECT_EQ(MessagesSince(1), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(formRuns, 0);
    EXPECT_FALSE(Exists("doc/00/00/00/00000003.nuv"));
    frame->SendMessage(WM_CLOSE);
}

// Nor does anything else copy files into the store or bring documents or folders into a session
// that is never written: Link File in the metadata form, the merge and the folder import are
// refused with the reason, each named, before a file or a folder is asked for.
TEST_F(UnreadProjectTest, LinkingMergingAndImportingAreRefusedWithTheReason) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    WriteProject({}, "invoer");
    Write("mappen.txt", "Nieuw\n");
    auto StoredFiles = [&] {
        int files = 0;
        std::error_code none;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("doc"), none)) {
            files += entry.path().extension() == ".nuv";
        }
        return files;
    };
    const int documents = nuvGetNoDocuments();
    const int roots = nuvGetBaseIndexListNoRootElements();
    ModalDialogs dialogs;
    struct Case {
        const char* refusal;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Er kan geen bestand worden gekoppeld",
         [&] {
             StartNewSlot();
             dialogs.Then([](CWnd* form) {
                 form->SendMessage(WM_COMMAND, IDC_FORM_LINK_FILE);
                 form->SendMessage(WM_COMMAND, IDC_FORM_CANCEL);
             });
             RunAddItemForm();
         }},
        {"Er kan niets worden samengevoegd",
         [&] { frame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT); }},
        {"Er kan niets worden geimporteerd",
         [&] { frame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const std::size_t before = prompts.MessageTexts().size();
        prompts.AnswerMessage(IDOK);
        c.act();
        prompts.ExpectAllAnswered();
        EXPECT_EQ(
            MessagesSince(before),
            std::vector<std::string>{std::string(c.refusal) +
                                     ": het NUV is bij het openen niet volledig gelezen; "
                                     "niets van deze sessie wordt in het NUV weggeschreven."});
        EXPECT_EQ(nuvGetNoDocuments(), documents);
        EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), roots);
        EXPECT_EQ(StoredFiles(), 0);
        EXPECT_FALSE(Exists("invoer/sys/12.rcp"));
    }
    frame->SendMessage(WM_CLOSE);
}

// The store on disk of a session that is never written still lists the documents deleted in
// it: their stored files keep their bytes through the close.
TEST_F(UnreadProjectTest, ADocumentDeletedInTheSessionKeepsItsStoredFile) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    document* deleted = nuvGetFirstDocument();
    ASSERT_NE(deleted, nullptr);
    const std::string stored = nuvGetDocumentPath(deleted);
    Write(stored, "0123456789");
    prompts.AllowPlainMessages();  // the refused writes of the delete and of the close
    DeleteDocuments({deleted}, nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(Read(stored), "0123456789");
}

}  // namespace

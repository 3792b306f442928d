/*
 * Exercises deleting documents from an empty project, both through DeleteDocuments with an
 * optional refresh callback and through the document list's delete command. The checks cover a
 * store write that fails on a read-only store file, the threshold kDeleteWithoutProgress above
 * which the frame runs a dual progress display, and the tasks and steps one progress window
 * paints. Throughout, a deleted document's stored file keeps its bytes after the delete, and the
 * deleted documents leave the session even when the store is not written.
 */
#include "operations/deleting/document_delete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_clock.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "progress_windows.h"

namespace {

class DocumentDeleteTest : public EmptyProjectFrameTest {
protected:
    // Reads the whole file at the document's kernel path as raw bytes; the checks compare it with
    // doc->number, the content they expect each stored file to hold.
    static std::string StoredBytes(document* doc) {
        std::string bytes;
        platform::ReadBinaryFile(nuvGetDocumentPath(doc), bytes);
        return bytes;
    }
};

TEST_F(DocumentDeleteTest, StoredFilesKeepTheirBytesWhileTheStoreStillListsTheirDocuments) {
    const std::vector<document*> docs = AddWithStoredFiles(3);
    const std::string store = Read("sys\\12.xml");
    // A read-only store file makes the delete's write fail, which is what the single message
    // checked below reports.
    ASSERT_TRUE(platform::SetReadOnly(Path("sys\\12.xml"), true));
    prompts.AllowPlainMessages();

    DeleteDocuments({docs[0], docs[2]}, nullptr);

    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_NE(prompts.MessageTexts()[0].find("kon niet worden weggeschreven"), std::string::npos);
    EXPECT_EQ(Read("sys\\12.xml"), store);
    // All three stored files, those of the two deleted documents as well, still hold their
    // numbers.
    for (document* doc : docs) EXPECT_EQ(StoredBytes(doc), doc->number);
    EXPECT_EQ(nuvGetNoDocuments(), 1) << "the documents left the session all the same";
}

// The progress display is the frame's running progress throughout a delete of more documents
// than the few hundred that go by in a moment: here when the documents have left and the panes
// are refreshed.
TEST_F(DocumentDeleteTest, ProgressDisplayShowsForMoreThanAFewHundredDocuments) {
    // Runs once at the threshold and once just above it; only the second delete may show the
    // display.
    for (int count : {kDeleteWithoutProgress, kDeleteWithoutProgress + 1}) {
        SCOPED_TRACE(count);
        const std::vector<document*> docs = AddWithStoredFiles(count);
        bool refreshed = false;
        DualProgressCallback* shown = nullptr;  // gone with the delete
        int stepsDone = -1;
        int percentDone = -1;
        int steps = -1;
        // The callback runs when the panes are refreshed and reads the running progress at that
        // moment, after unlinking and before writing.
        DeleteDocuments(docs, [&] {
            refreshed = true;
            shown = dynamic_cast<DualProgressCallback*>(pMainFrame->RunningProgress());
            if (!shown) return;
            stepsDone = shown->totalCurrent;
            // Note the pairing: percentDone reads stepCount and stepsDone reads totalCurrent, so
            // 100 means the current step, unlinking, is complete.
            percentDone = shown->stepCount;
            steps = shown->totalCount;
        });
        EXPECT_TRUE(refreshed);
        EXPECT_EQ(shown != nullptr, count > kDeleteWithoutProgress);
        if (shown) {
            EXPECT_EQ(stepsDone, 1) << "of unlinking and writing, the first is done";
            EXPECT_EQ(percentDone, 100);
            EXPECT_EQ(steps, 2);
        }
        EXPECT_EQ(pMainFrame->RunningProgress(), nullptr);
        EXPECT_EQ(nuvGetNoDocuments(), 0);
        EXPECT_EQ(StoredBytes(docs.back()), docs.back()->number) << "emptied at the close";
    }
}

// One progress window shows the delete from its first step to its last: it is painted as the
// documents are unlinked, between the panes shown anew and as the store is written, and is full
// once the store is written.
TEST_F(DocumentDeleteTest, OneWindowIsPaintedFromTheFirstStepToTheLast) {
    base_index* folder = nuvInsertBaseIndex("Archief", nullptr);
    const std::vector<document*> docs = AddWithStoredFiles(kDeleteWithoutProgress + 1);
    for (document* doc : docs) nuvSetDocumentBaseIndex(doc, folder);
    currentFolder = folder;
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    CListCtrl& list = pDocumentList->ListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    StateHost host;
    // The progress clock is replaced before the delete, so the window's showing is driven by
    // EveryLookLater rather than by real time.
    SetProgressClock(EveryLookLater);
    prompts.AnswerMessage(IDOK);  // the question before the delete
    pDocumentList->OnDeleteDocuments();

    EXPECT_EQ(nuvGetNoDocuments(), 0);
    EXPECT_EQ(host.windows.size(), 1u);
    // The tasks in the order they appeared, ending with the store write.
    EXPECT_EQ(host.Tasks(), (std::vector<std::string>{"Voortgang", "Verwijderen documenten",
                                                      "Wegschrijven NUV"}));
    int unlinking = 0, unlinked = 0;
    for (const StateHost::Shown& shown : host.log) {
        if (shown.task != "Verwijderen documenten") continue;
        // Each logged paint of the unlinking task counts as finished when its step reads 100% and
        // as under way otherwise.
        ++(shown.step == "100% gedaan" ? unlinked : unlinking);
    }
    EXPECT_GE(unlinking, static_cast<int>(docs.size())) << "a repaint for each document";
    EXPECT_GE(unlinked, 3) << "the step's end, and after the list and after the folder tree";
    ASSERT_GE(host.log.size(), 2u);
    // The last log entry marks the window gone, so the entry before it is the final paint: the
    // write task at 100% with both of the two steps done.
    const StateHost::Shown& last = host.log[host.log.size() - 2];
    EXPECT_EQ(last.task + " " + last.step + " " + last.total,
              "Wegschrijven NUV 100% gedaan Totaal (2/2):");
    EXPECT_TRUE(host.log.back().gone);
}

}  // namespace

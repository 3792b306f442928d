#include "operations/document_delete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace {

class DocumentDeleteTest : public EmptyProjectFrameTest {
protected:
    // count new documents, each with a stored file holding its number.
    std::vector<document*> AddWithStoredFiles(int count) {
        std::vector<document*> added;
        for (int i = 0; i < count; ++i) {
            document* doc = nuvInsertDocument(nuvGetDocumentType(0));
            nuvSetDocumentFileName(doc, ("stuk" + std::to_string(i)).c_str());
            const std::string stored = nuvGetDocumentPath(doc);
            platform::CreateDirectories(platform::FolderOf(stored));
            platform::WriteBinaryFile(stored, doc->number);
            added.push_back(doc);
        }
        EXPECT_EQ(nuvWriteFile(0, nullptr, false), 0);
        return added;
    }

    static std::string StoredBytes(document* doc) {
        std::string bytes;
        platform::ReadBinaryFile(nuvGetDocumentPath(doc), bytes);
        return bytes;
    }
};

TEST_F(DocumentDeleteTest, StoredFilesKeepTheirBytesWhileTheStoreStillListsTheirDocuments) {
    const std::vector<document*> docs = AddWithStoredFiles(3);
    const std::string store = Read("sys\\12.xml");
    ASSERT_TRUE(platform::SetReadOnly(Path("sys\\12.xml"), true));
    prompts.AllowPlainMessages();

    DeleteDocuments({docs[0], docs[2]}, nullptr);

    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_NE(prompts.MessageTexts()[0].find("kon niet worden weggeschreven"), std::string::npos);
    EXPECT_EQ(Read("sys\\12.xml"), store);
    for (document* doc : docs) EXPECT_EQ(StoredBytes(doc), doc->number);
    EXPECT_EQ(nuvGetNoDocuments(), 1) << "the documents left the session all the same";
}

// The progress display is the frame's running progress throughout a delete of more documents
// than the few hundred that go by in a moment: here when the documents have left and the panes
// are refreshed.
TEST_F(DocumentDeleteTest, ProgressDisplayShowsForMoreThanAFewHundredDocuments) {
    for (int count : {kDeleteWithoutProgress, kDeleteWithoutProgress + 1}) {
        SCOPED_TRACE(count);
        const std::vector<document*> docs = AddWithStoredFiles(count);
        bool refreshed = false;
        DualProgressCallback* shown = nullptr;  // gone with the delete
        int stepsDone = -1;
        int percentDone = -1;
        int steps = -1;
        DeleteDocuments(docs, [&] {
            refreshed = true;
            shown = dynamic_cast<DualProgressCallback*>(pMainFrame->RunningProgress());
            if (!shown) return;
            stepsDone = shown->totalCurrent;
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

}  // namespace

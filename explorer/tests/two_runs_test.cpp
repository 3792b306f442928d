// Two program runs on one project at the same moment, as two sessions of one process: the lock
// file is only advisory, so two explorers may add and delete documents together.
#include <gtest/gtest.h>

#include <algorithm>

#include "explorer_fixture.h"
#include "listed_stored_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_session.h"
#include "operations/adding/added_file_document.h"
#include "operations/adding/file_checksum.h"
#include "operations/closing/session_close.h"
#include "operations/deleting/document_delete.h"
#include "operations/project/program_runs.h"
#include "operations/storing/store_write.h"

namespace {

class TwoRunsTest : public OpenProjectTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenProjectTest::SetUp());
        for (document* doc : {brief, nota}) Write(nuvGetDocumentPath(doc), "0123456789");
        first = CurrentSession();
        second = nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false,
                            false, nullptr);
        ASSERT_TRUE(first && second && first != second);
    }

    static session* CurrentSession() {
        return NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    }

    // The run of s makes the document of the file in/<name>.pdf, as the metadata form does.
    document* Prepare(session* s, const std::string& name, const std::string& bytes) {
        nuvSetSession(s, false);
        const std::string relative = "in/" + name + ".pdf";
        Write(relative, bytes);
        StartAddBatch(1);
        addSession.fileFacts = {name,    Path(relative),
                                "pdf",   std::to_string(bytes.size()),
                                "00001", "",
                                "",      ChecksumText(FileCrc32(Path(relative)))};
        EXPECT_TRUE(ChooseDocumentForFile());
        return addSession.currentDocument;
    }

    // The run of s stores the file in/<name>.pdf of doc, which it prepared, and writes its store.
    bool Store(session* s, document* doc, const std::string& name) {
        nuvSetSession(s, false);
        addSession.fileFacts.path = Path("in/" + name + ".pdf");
        addSession.currentDocument = doc;
        addSession.provisional = true;
        const bool stored = CopyAddedFileIntoStore(doc);
        EXPECT_TRUE(WriteStoreAndReport());
        return stored;
    }

    session* first = nullptr;
    session* second = nullptr;
};

// Both runs make a document for a file at the same moment, and so take the same number: the run
// that stores its file first keeps it; the other's copy is refused, its document is taken out
// again, and neither store lists a document whose stored file is another's. The second run then
// deletes a document both runs list and closes: the first run's store still lists it, so its
// stored file keeps its bytes.
TEST_F(TwoRunsTest, AddingAndDeletingTogetherLoseNoStoredFile) {
    prompts.AllowPlainMessages();  // the stores each run kept of the other
    document* mine = Prepare(first, "eerst", "van de eerste");
    document* theirs = Prepare(second, "later", "van de tweede, langer");
    ASSERT_STREQ(mine->number, theirs->number);

    EXPECT_TRUE(Store(first, mine, "eerst"));
    EXPECT_FALSE(Store(second, theirs, "later"));
    ResetAddBatchReport();
    EXPECT_EQ(Read(nuvGetDocumentPath(mine)), "van de eerste");
    EXPECT_EQ(nuvGetDocumentExisting("later", "pdf"), nullptr);
    const std::vector<std::string> listed = ListedNumbers(Path("sys\\12.xml"));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(mine->number)), 0)
        << "the second run's store does not list the number";

    nuvSetSession(second, false);
    DeleteDocuments({nuvGetDocumentExisting("nota", "pdf")}, nullptr);
    {
        // The first run has the project open still, as its sign shows.
        const ProjectRunSign firstRun(Path(""));
        CloseSessionFiles(true);
    }
    nuvSetSession(first, false);
    ASSERT_TRUE(WriteStoreAndReport());
    EXPECT_EQ(ListedWithoutWholeFile(Path("")), std::vector<std::string>{});
    EXPECT_EQ(Read(nuvGetDocumentPath(nota)), "0123456789");
}

}  // namespace

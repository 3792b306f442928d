// The add session: how each operation starts it, and what a cancel and the batch's files do.
#include "operations/adding/add_session.h"

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"

namespace {

class AddSessionTest : public OpenProjectTest {
protected:
    // A session in the middle of a zip batch.
    static void Busy() {
        // Busy sets every session field away from its default, so each test can tell which fields
        // a start or reset clears and which it keeps; mode 3 differs from every mode a start sets
        // (0, 1, 4, 5).
        addSession.mode = 3;
        addSession.okForAll = addSession.formApplied = addSession.provisional = true;
        addSession.batchIndex = 2;
        addSession.batchTotal = 5;
        addSession.currentDocument = nuvGetFirstDocument();
        addSession.editedDocuments = {nuvGetFirstDocument()};
        addSession.zipQueue = {"a.pdf"};
        addSession.fileFacts.name = "laatste";
    }

    // ExpectReset checks only the fields that every start and ResetAddSession clear; mode,
    // batchTotal and editedDocuments are set by the starts, so they are checked case by case.
    static void ExpectReset() {
        EXPECT_FALSE(addSession.okForAll || addSession.formApplied || addSession.provisional);
        EXPECT_EQ(addSession.batchIndex, 0);
        EXPECT_EQ(addSession.currentDocument, nullptr);
        EXPECT_TRUE(addSession.zipQueue.empty());
    }
};

// Each case starts from a busy session; for example "index" with brief and nota must leave mode 4,
// batchTotal 0 and two edited documents, while "edit" with brief leaves mode 0 and one.
TEST_F(AddSessionTest, EachStartResetsAndSetsItsMode) {
    struct Case {
        const char* label;
        void (*start)(document*, document*);
        int mode;
        int total;
        std::size_t edited;
    } cases[] = {
        {"batch", [](document*, document*) { StartAddBatch(7); }, 1, 7, 0},
        {"edit", [](document* a, document*) { StartEditDocument(a); }, 0, 0, 1},
        {"slot", [](document*, document*) { StartNewSlot(); }, 0, 0, 0},
        {"index", [](document* a, document* b) { StartChangeIndex({a, b}); }, 4, 0, 2},
        {"type", [](document* a, document* b) { StartChangeType({a, b}); }, 5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Busy();
        c.start(brief, nota);
        ExpectReset();
        EXPECT_EQ(addSession.mode, c.mode);
        EXPECT_EQ(addSession.batchTotal, c.total);
        EXPECT_EQ(addSession.editedDocuments.size(), c.edited);
        EXPECT_EQ(addSession.fileFacts.name, "laatste");  // kept until the next file
    }
}

// ResetAddSession also clears batchTotal and editedDocuments, but leaves Busy's mode 3 and the
// file facts.
TEST_F(AddSessionTest, AResetKeepsModeAndFileFacts) {
    Busy();
    ResetAddSession();
    ExpectReset();
    EXPECT_EQ(addSession.batchTotal, 0);
    EXPECT_TRUE(addSession.editedDocuments.empty());
    EXPECT_EQ(addSession.mode, 3);
    EXPECT_EQ(addSession.fileFacts.name, "laatste");
}

// Only a document made for the operation is removed by a cancel.
TEST_F(AddSessionTest, ACancelRemovesOnlyAProvisionalDocument) {
    // With provisional false the inserted document must still be the project's first; with true
    // the cancel must have removed it from that place.
    for (bool provisional : {false, true}) {
        StartAddBatch(1);
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        addSession.currentDocument = doc;
        addSession.provisional = provisional;
        CancelAddSession();
        EXPECT_EQ(nuvGetFirstDocument() == doc, !provisional) << provisional;
        ExpectReset();
    }
}

// In a batch of 3, the first two calls raise batchIndex to 2 and leave the zip queue untouched;
// the third call reaches batchTotal and resets the whole session, batchTotal included.
TEST_F(AddSessionTest, TheLastFileOfTheBatchEndsIt) {
    StartAddBatch(3);
    addSession.zipQueue = {"a.pdf", "b.pdf"};
    NextAddFile();
    NextAddFile();
    EXPECT_EQ(addSession.batchIndex, 2);
    EXPECT_EQ(addSession.zipQueue.size(), 2u);
    NextAddFile();
    ExpectReset();
    EXPECT_EQ(addSession.batchTotal, 0);
}

}  // namespace

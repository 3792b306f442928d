// Fetching a folder's visible documents in one walk.
#include <vector>

#include "documents_fixture.h"
#include "nuvcore/folder_documents.h"

namespace {

class FolderDocumentsTest : public DocumentsFixture {
   protected:
    // What the one walk fills, at most max entries.
    static std::vector<document*> Walked(void* folder, int max) {
        std::vector<document*> docs(static_cast<std::size_t>(max > 0 ? max : 0) + 1, nullptr);
        int n = NUVKernel::GetDocumentsInSubIndex(folder, docs.data(), max);
        docs.resize(static_cast<std::size_t>(n));
        return docs;
    }
};

TEST_F(FolderDocumentsTest, GivesWhatThePositionsGiveUnderEverySetting) {
    document_type* shown = DocType("DT", "Rapport", {});
    document_type* hidden = DocType("DT2", "Verborgen", {});
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    base_index* other = nuvInsertBaseIndex("ander", nullptr);
    std::vector<document*> docs = {FileDoc(shown, "a", "pdf", "1"), FileDoc(shown, "b", "pdf"),
                                   FileDoc(shown, "a", "pdf", "2"), FileDoc(hidden, "c", "txt"),
                                   FileDoc(shown, "d", "txt")};
    for (document* d : docs) nuvSetDocumentBaseIndex(d, folder);
    nuvSetDocumentBaseIndex(FileDoc(shown, "e", "pdf"), other);
    nuvChangeDocumentTypeState(hidden);

    auto expectSame = [&] {
        EXPECT_EQ(Walked(folder, 10000), InFolder(folder));
        EXPECT_EQ(Walked(other, 10000), InFolder(other));
    };
    expectSame();
    ASSERT_EQ(InFolder(folder).size(), 3u);  // superseded and switched-off documents are left out
    nuvSetHistory(true);
    expectSame();
    nuvSetDocumentFileNameFilter("a");
    expectSame();
}

TEST_F(FolderDocumentsTest, StopsAtTheLimitAndWithoutASession) {
    document_type* type = DocType("DT", "Rapport", {});
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    for (const char* name : {"a", "b", "c"}) nuvSetDocumentBaseIndex(FileDoc(type, name, "pdf"), folder);
    std::vector<document*> all = InFolder(folder);
    EXPECT_EQ(Walked(folder, 2), std::vector<document*>(all.begin(), all.begin() + 2));
    EXPECT_TRUE(Walked(folder, 0).empty());
    EXPECT_EQ(NUVKernel::GetDocumentsInSubIndex(folder, nullptr, 5), 0);

    NUVKernel::GlobalSession::Instance()->SetSession(nullptr, false);
    EXPECT_TRUE(Walked(folder, 10).empty());
}

}  // namespace

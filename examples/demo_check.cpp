// The checked-in demo project opens through the kernel and holds what a newcomer is promised:
// three document types, a folder tree, project info and a dozen documents with stored files.
#include <gtest/gtest.h>

#include <string>

#include "nuvcore/nuvcore.h"
#include "platform/file_system.h"

namespace {

class DemoProject : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = NUV_DEMO_DIR;
        // SetUp runs before every test, so each test starts from its own fresh read of the demo's
        // systematics and store under the compiled-in NUV_DEMO_DIR.
        nuvSetFile((root + "/template\\_7.xml").c_str(), (root + "/sys\\12.xml").c_str(), false,
                   true, nullptr);
    }
};

TEST_F(DemoProject, HasItsTypes) {
    ASSERT_EQ(nuvGetNoDocumentTypes(), 3);
    EXPECT_STREQ(nuvGetDocumentTypeDescription(nuvGetDocumentType(0)), "Brief");
    EXPECT_STREQ(nuvGetDocumentTypeDescription(nuvGetDocumentType(1)), "Factuur");
    EXPECT_STREQ(nuvGetDocumentTypeDescription(nuvGetDocumentType(2)), "Notulen");
    EXPECT_STREQ(nuvGetIndexTypeDescription(nuvGetBaseIndexType()), "Archiefindeling");
    EXPECT_EQ(nuvGetSubIndexTypeCount(), 2);
}

TEST_F(DemoProject, HasProjectInfoAndFolderTree) {
    char* info[3] = {};
    nuvGetProjectInfo(&info[0], &info[1], &info[2]);
    EXPECT_STREQ(info[0], "Demo-archief gemeente Voorbeeldstad");
    EXPECT_STREQ(info[1], "DEMO-2014");
    ASSERT_EQ(nuvGetBaseIndexListNoRootElements(), 1);
    base_index* root = nuvGetBaseIndexListRootElement(0);
    EXPECT_STREQ(nuvGetIndexListName(root), "Gemeentearchief");
    EXPECT_EQ(nuvGetIndexListNoChildren(root), 3);
    EXPECT_EQ(nuvGetSubIndexListNoRootElements(nuvGetSubIndexType(0)), 2);
}

TEST_F(DemoProject, ListsADozenDocumentsWithTheirStoredFiles) {
    ASSERT_EQ(nuvGetNoDocuments(), 12);
    int superseded = 0;
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
        SCOPED_TRACE(nuvGetDocumentFileName(d));
        EXPECT_NE(nuvGetDocumentBaseIndex(d), nullptr);
        // Reads the field at the head of the field list of the group at the head of the document's
        // links; a non-empty value shows that metadata was stored and read back.
        EXPECT_STRNE(nuvGetDocumentSimpleElement(d, d->elementLinks->type->simpleElements->target),
                     "");
        auto info = platform::Stat(nuvGetDocumentPath(d));
        ASSERT_TRUE(info.has_value());
        // The store keeps the size as decimal text, so the size on disk is turned into text before
        // comparing; make_demo sets it from the byte count of the file it writes.
        EXPECT_EQ(std::to_string(info->size), nuvGetDocumentFileSize(d));
        if (nuvGetDocumentNewer(d)) ++superseded;
    }
    EXPECT_EQ(superseded, 1);  // the first version of the budget notes
}

}  // namespace

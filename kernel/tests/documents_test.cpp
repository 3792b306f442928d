// Finding documents, their file facts, version links and stored-file paths.
#include <cstring>
#include <string>
#include <vector>

#include "documents_fixture.h"

namespace {

class DocumentsTest : public DocumentsFixture {
   protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        type = DocType("DT", "Rapport", {});
    }
    document_type* type = nullptr;
};

TEST_F(DocumentsTest, HigherVersionBecomesCurrentAndOlderCopiesPointAtIt) {
    document* v1 = FileDoc(type, "a", "pdf", "1");
    document* v2 = nuvInsertDocument(type);
    nuvSetDocumentFileName(v2, "a");
    nuvSetDocumentFileExtension(v2, "pdf");
    nuvSetDocumentVersion(v2, "2");
    EXPECT_TRUE(nuvSetDocumentUniqueId(v2, "U2"));
    EXPECT_EQ(nuvGetDocumentNewer(v1), v2);
    EXPECT_EQ(nuvGetDocumentNewer(v2), nullptr);
    EXPECT_EQ(nuvGetDocumentExisting("a", "pdf"), v2);

    // A third copy with an old version is not current: the version-2 copy is newer.
    document* again = nuvInsertDocument(type);
    nuvSetDocumentFileName(again, "a");
    nuvSetDocumentFileExtension(again, "pdf");
    nuvSetDocumentVersion(again, "1");
    EXPECT_FALSE(nuvSetDocumentUniqueId(again, "U3"));
    EXPECT_EQ(nuvGetDocumentNewer(again), v2);
    EXPECT_EQ(nuvGetDocumentNewer(v2), nullptr);
}

// Versions compare as texts of signed bytes; the copy nearer the head wins a tie.
TEST_F(DocumentsTest, VersionTextsCompareAsSignedBytes) {
    struct Case {
        const char* older;
        const char* newer;
        bool newerIsCurrent;
    } cases[] = {
        {"9", "10", false},    // '1' < '9': "10" is the smaller text
        {"1", "1.1", true},    // a prefix is smaller
        {"2", "2", false},     // equal: the older copy nearer the head is the newer copy
        {"a", "\xe9", false},  // 0xe9 is negative as a signed byte
        {"", "1", true},
    };
    for (const Case& c : cases) {
        FreshSession();
        type = DocType("DT", "Rapport", {});
        document* older = FileDoc(type, "f", "txt", c.older);
        document* newer = nuvInsertDocument(type);
        nuvSetDocumentFileName(newer, "f");
        nuvSetDocumentFileExtension(newer, "txt");
        nuvSetDocumentVersion(newer, c.newer);
        EXPECT_EQ(nuvSetDocumentUniqueId(newer, "u"), c.newerIsCurrent)
            << c.older << " " << c.newer;
        EXPECT_EQ(nuvGetDocumentNewer(newer), c.newerIsCurrent ? nullptr : older);
        EXPECT_EQ(nuvGetDocumentNewer(older), c.newerIsCurrent ? newer : nullptr);
    }
}

TEST_F(DocumentsTest, VersionLinksNeedTheSameNameAndExtension) {
    document* pdf = FileDoc(type, "a", "pdf", "1");
    document* txt = FileDoc(type, "a", "txt", "2");
    document* upper = FileDoc(type, "A", "pdf", "3");
    EXPECT_EQ(nuvGetDocumentNewer(pdf), nullptr);
    EXPECT_EQ(nuvGetDocumentNewer(txt), nullptr);
    EXPECT_EQ(nuvGetDocumentNewer(upper), nullptr);
    // Documents without name and extension are never linked.
    document* slot1 = nuvInsertDocument(type);
    document* slot2 = nuvInsertDocument(type);
    EXPECT_TRUE(nuvSetDocumentUniqueId(slot1, "s1"));
    EXPECT_TRUE(nuvSetDocumentUniqueId(slot2, "s2"));
    EXPECT_EQ(nuvGetDocumentNewer(slot1), nullptr);
}

// A document taken out leaves the other copies of its file linked as they would be without it:
// taking out the newest of three versions makes the middle one current again.
TEST_F(DocumentsTest, RemovingACopyRelinksTheCopiesThatPointedAtIt) {
    struct Case {
        const char* name;
        std::vector<const char*> versions;  // inserted in this order
        std::size_t removed;
        std::vector<int> newer;  // for each copy, the copy that is its newer one; -1 current
    } cases[] = {
        {"newest", {"1", "2", "3"}, 2, {1, -1, -1}},
        {"middle", {"1", "2", "3"}, 1, {2, -1, -1}},
        {"oldest", {"1", "2", "3"}, 0, {-1, 2, -1}},
        // Of equal versions the one inserted first is current again, as the rule left it.
        {"over equal versions", {"2", "2", "3"}, 2, {-1, 0, -1}},
        // A copy that was not current hands its older copies on to its own newer copy.
        {"not current", {"3", "1", "2"}, 2, {-1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSession();
        type = DocType("DT", "Rapport", {});
        std::vector<document*> copies;
        for (const char* version : c.versions) copies.push_back(FileDoc(type, "f", "txt", version));
        FileDoc(type, "ander", "txt", "1");
        nuvRemoveDocument(copies[c.removed]);
        document* current = nullptr;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            if (i == c.removed) continue;
            const int newer = c.newer[i];
            EXPECT_EQ(nuvGetDocumentNewer(copies[i]), newer < 0 ? nullptr : copies[newer]) << i;
            if (newer < 0) current = copies[i];
        }
        EXPECT_EQ(nuvGetDocumentExisting("f", "txt"), current);
    }
}

TEST_F(DocumentsTest, ExistingMatchesExactlyAndNeedsSomeName) {
    document* slot = nuvInsertDocument(type);
    EXPECT_EQ(nuvGetDocumentExisting("", ""), nullptr);
    EXPECT_EQ(nuvGetDocumentExisting(nullptr, nullptr), nullptr);
    EXPECT_NE(slot, nullptr);
    document* nameless = FileDoc(type, "", "pdf");
    EXPECT_EQ(nuvGetDocumentExisting("", "pdf"), nameless);
    FileDoc(type, "Rapport", "pdf");
    EXPECT_EQ(nuvGetDocumentExisting("rapport", "pdf"), nullptr);
    EXPECT_EQ(nuvGetDocumentExisting("Rapport", "PDF"), nullptr);
}

TEST_F(DocumentsTest, SettersStoreSanitizedCopies) {
    document* d = nuvInsertDocument(type);
    char text[] = "a<b>c";
    nuvSetDocumentFileName(d, text);
    text[0] = 'z';  // the caller keeps its buffer
    EXPECT_STREQ(nuvGetDocumentFileName(d), "a-b-c");
    nuvSetDocumentChecksum(d, nullptr);
    EXPECT_STREQ(nuvGetDocumentChecksum(d), "");
    nuvSetDocumentModifyingDate(d, "100%s");
    EXPECT_STREQ(nuvGetDocumentModifyingDate(d), "100%s");
}

TEST_F(DocumentsTest, DocumentPositionsCountNewestFirstOverTheFilter) {
    document* a = FileDoc(type, "a", "pdf");
    document* b = FileDoc(type, "b", "pdf");
    document* c = FileDoc(type, "ab", "pdf");
    EXPECT_EQ(nuvGetNoDocuments(), 3);
    EXPECT_EQ(nuvGetDocument(0), c);
    EXPECT_EQ(nuvGetDocument(2), a);
    EXPECT_EQ(nuvGetDocument(3), nullptr);
    EXPECT_EQ(nuvGetDocument(-1), nullptr);
    nuvSetDocumentFileNameFilter("a");
    EXPECT_EQ(nuvGetNoDocuments(), 2);
    EXPECT_EQ(nuvGetDocument(1), a);
    EXPECT_EQ(nuvGetDocument(2), nullptr);
    // The unfiltered walk sees every document.
    EXPECT_EQ(nuvGetFirstDocument(), c);
    EXPECT_EQ(nuvGetNextDocument(c), b);
    EXPECT_EQ(nuvGetNextDocument(a), nullptr);
}

TEST_F(DocumentsTest, FolderListsHideSupersededAndSwitchedOffDocuments) {
    sub_index_type* themes = SubIndexType("SIT", "Thema", {});
    document_type* hidden = DocType("DT2", "Verborgen", {});
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    document* old = FileDoc(type, "a", "pdf", "1");
    document* current = FileDoc(type, "a", "pdf", "2");
    document* off = FileDoc(hidden, "b", "pdf");
    for (document* d : {old, current, off}) {
        nuvSetDocumentBaseIndex(d, folder);
        nuvSetDocumentSubIndex(d, theme);
    }
    nuvChangeDocumentTypeState(hidden);  // DocType made it active
    ASSERT_EQ(nuvGetDocumentNewer(old), current);

    for (void* f : {static_cast<void*>(folder), static_cast<void*>(theme)}) {
        EXPECT_EQ(InFolder(f), (std::vector<document*>{current}));
        EXPECT_EQ(nuvGetNoAllDocumentsInSubIndex(f), 3);
    }
    EXPECT_EQ(nuvGetNoDocuments(), 3);
    EXPECT_EQ(nuvGetDocument(0), off);

    nuvSetHistory(true);
    EXPECT_EQ(InFolder(folder), (std::vector<document*>{current, old}));
    EXPECT_EQ(nuvGetDocumentInSubIndex(folder, 2), nullptr);
    EXPECT_EQ(nuvGetDocumentInSubIndex(folder, -1), nullptr);

    // The filter applies to the folder lists too.
    nuvSetDocumentFileNameFilter("b");
    EXPECT_EQ(nuvGetNoDocumentsInSubIndex(folder), 0);
    EXPECT_EQ(nuvGetNoAllDocumentsInSubIndex(folder), 1);
}

TEST_F(DocumentsTest, BaseIndexGetterGivesTheFirstReferencedFolder) {
    document* d = nuvInsertDocument(type);
    EXPECT_EQ(nuvGetDocumentBaseIndex(d), nullptr);
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    nuvSetDocumentBaseIndex(d, folder);
    EXPECT_EQ(nuvGetDocumentBaseIndex(d), folder);
}

class DocumentPathTest : public DocumentsTest {
   protected:
    std::string PathOf(const char* path, const char* number) {
        document* d = nuvInsertDocument(type);
        d->path = path ? Text(path) : nullptr;
        d->number = number ? Text(number) : nullptr;
        return nuvGetDocumentPath(d);
    }
};

TEST_F(DocumentPathTest, JoinsRootFolderAndNumber) {
    std::strcpy(s->projectRoot, "/archief/proj/");
    document* d = nuvInsertDocument(type);
    EXPECT_STREQ(nuvGetDocumentPath(d), "/archief/proj/doc\\00\\00\\00\\00000001.nuv");
    EXPECT_EQ(PathOf("doc\\12\\34\\56\\", "12345678"),
              "/archief/proj/doc\\12\\34\\56\\12345678.nuv");
    EXPECT_EQ(PathOf("doc/00/", "7"), "/archief/proj/doc/00/7.nuv");
}

// A store from elsewhere must not name files outside the project's doc folder: such a
// document's stored-file path is the empty text, and its texts stay as they were.
TEST_F(DocumentPathTest, PathsLeavingTheDocFolderGiveTheEmptyText) {
    std::strcpy(s->projectRoot, "/archief/proj/");
    struct Case {
        const char* path;
        const char* number;
    } cases[] = {
        {"doc\\..\\..\\", "00000001"}, {"..\\doc\\", "00000001"},   {"/etc/", "passwd"},
        {"\\etc\\", "00000001"},       {"doc\\00\\", "..\\..\\x"},  {"doc\\00\\", "a/b"},
        {"doc\\.\\00\\", "00000001"},  {"doc\\\\00\\", "00000001"}, {"", "00000001"},
        {nullptr, "00000001"},         {"docs\\", "00000001"},      {"sys\\", "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathOf(c.path, c.number), "") << (c.path ? c.path : "NULL") << " " << c.number;
    }
    document* d = nuvGetFirstDocument();
    EXPECT_STREQ(d->path, "sys\\");
    EXPECT_STREQ(d->number, "12");
}

TEST_F(DocumentPathTest, PathThatDoesNotFitTheBufferGivesTheEmptyText) {
    std::string root(486, 'r');
    std::strcpy(s->projectRoot, root.c_str());
    EXPECT_EQ(PathOf("doc\\00\\00\\00\\", "00000001").size(), 511u);
    EXPECT_EQ(PathOf("doc\\00\\00\\00\\", "000000012"), "");
}

}  // namespace

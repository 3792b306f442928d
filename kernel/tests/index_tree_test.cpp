// Walking and editing the folder trees.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "documents_fixture.h"
#include "model_records.h"
#include "nuvcore/folder_documents.h"

using NUVKernel::detail::NewModelRecord;

namespace {

// Before each test, builds one type of each kind: a group that lists the same field twice, a base
// index type carrying that group, and a sub index type and a document type that have no groups.
// Every test inserts its folders against these types.
class IndexTreeTest : public DocumentsFixture {
   protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        simple_element_type* code = Field("code", "Code");
        // Listing the field twice gives the group's instance two values, which the first test
        // counts.
        group = Group("G", "Groep", {code, code});
        baseType = BaseIndexType("BIT", "Project", {group});
        themes = SubIndexType("SIT", "Thema", {});
        type = DocType("DT", "Rapport", {});
    }

    // Reads children only through the positional calls, from 0 up to the count the kernel reports.
    // The result therefore follows whatever filter, history and file-name filter the session holds
    // at that moment.
    static std::vector<void*> ChildrenOf(void* folder) {
        std::vector<void*> children;
        for (int i = 0; i < nuvGetIndexListNoChildren(folder); ++i) {
            children.push_back(nuvGetIndexListChild(folder, i));
        }
        return children;
    }

    complex_element_type* group = nullptr;
    base_index_type* baseType = nullptr;
    sub_index_type* themes = nullptr;
    document_type* type = nullptr;
};

TEST_F(IndexTreeTest, NewFoldersGetTheirDefaultsInstancesAndParent) {
    base_index* root = nuvInsertBaseIndex("Archief <1>", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->type, baseType);
    // Insertion stores the name unchanged; only renaming turns the angle brackets into dashes, as
    // the rename test shows.
    EXPECT_STREQ(root->name, "Archief <1>");  // kept as given
    EXPECT_STREQ(root->description, "");
    EXPECT_STREQ(root->startDate, "2006-03-02");
    EXPECT_STREQ(root->dateLamu, "2006-03-02");
    EXPECT_STREQ(root->endDate, "2999-12-31");
    EXPECT_STREQ(root->state, "active");
    EXPECT_STREQ(root->userLamu, "QOR_NUV_TOOL");
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(root->externalSession, nullptr);
    ASSERT_NE(root->elementLinks, nullptr);
    EXPECT_EQ(root->elementLinks->type, group);
    EXPECT_STREQ(root->elementLinks->target->id, "UID_00001");  // instances before the folder
    EXPECT_STREQ(root->id, "UID_00002");
    // Two values, because the group's field list names the code field twice.
    int values = 0;
    for (simple_element* v = root->elementLinks->target->values; v; v = v->next) ++values;
    EXPECT_EQ(values, 2);

    // New folders go to the head of `s->baseIndices`, so the older root's `prev` becomes the
    // child. The parent is stored as a typed reference whose idref is the root's id.
    base_index* child = nuvInsertBaseIndex("post", root);
    EXPECT_EQ(s->baseIndices, child);
    EXPECT_EQ(root->prev, child);
    EXPECT_EQ(nuvGetIndexParent(child), root);
    EXPECT_EQ(child->parent->type, baseType);
    EXPECT_STREQ(child->parent->idref, root->id);

    // Its type has no groups, so a sub index root gets no element links.
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    sub_index* sub = nuvInsertSubIndex("sub", theme, themes);
    EXPECT_EQ(sub->type, themes);
    EXPECT_EQ(nuvGetIndexParent(sub), theme);
    EXPECT_EQ(sub->parent->type, themes);
    EXPECT_EQ(theme->prev, sub);
    EXPECT_EQ(nuvGetIndexParent(theme), nullptr);
    EXPECT_EQ(theme->elementLinks, nullptr);
}

// Group H is listed before G, so H's instance is made first and gets the first id. Each link is
// pushed onto the head, which leaves G's link first and H's second.
TEST_F(IndexTreeTest, FolderLinksRunAgainstTheGroupOrder) {
    complex_element_type* other = Group("H", "Andere", {});
    WithGroups(themes, {other, group});  // references H then G
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    ASSERT_NE(theme->elementLinks, nullptr);
    EXPECT_EQ(theme->elementLinks->type, group);
    EXPECT_EQ(theme->elementLinks->next->type, other);
    EXPECT_STREQ(theme->elementLinks->next->target->id, "UID_00001");
    EXPECT_STREQ(theme->elementLinks->target->id, "UID_00002");
}

// From a 600-character name, a base index keeps the first 499 characters and a sub index keeps the
// first 255.
TEST_F(IndexTreeTest, NamesAreCutToTheirBuffers) {
    std::string longName(600, 'x');
    EXPECT_EQ(std::string(nuvInsertBaseIndex(longName.c_str(), nullptr)->name),
              longName.substr(0, 499));
    EXPECT_EQ(std::string(nuvInsertSubIndex(longName.c_str(), nullptr, themes)->name),
              longName.substr(0, 255));
}

// Inserts push onto the list head, yet position 0 is the first root inserted, so positions count
// from the tail. The child A1 is not a root and is not counted. Positions 3 and -1 both give null.
TEST_F(IndexTreeTest, RootsCountFromTheOldest) {
    base_index* a = nuvInsertBaseIndex("A", nullptr);
    base_index* b = nuvInsertBaseIndex("B", nullptr);
    nuvInsertBaseIndex("A1", a);
    base_index* c = nuvInsertBaseIndex("C", nullptr);
    EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), 3);
    EXPECT_EQ(nuvGetBaseIndexListRootElement(0), a);
    EXPECT_EQ(nuvGetBaseIndexListRootElement(1), b);
    EXPECT_EQ(nuvGetBaseIndexListRootElement(2), c);
    EXPECT_EQ(nuvGetBaseIndexListRootElement(3), nullptr);
    EXPECT_EQ(nuvGetBaseIndexListRootElement(-1), nullptr);
    EXPECT_EQ(nuvGetFirstBaseIndex(), a);

    // Sub index types are numbered in creation order. Roots are counted per type, so p1 counts
    // only for places.
    sub_index_type* places = SubIndexType("SIT2", "Plaats", {});
    EXPECT_EQ(nuvGetSubIndexTypeCount(), 2);
    EXPECT_EQ(nuvGetSubIndexType(0), themes);
    EXPECT_EQ(nuvGetSubIndexType(1), places);
    EXPECT_EQ(nuvGetSubIndexType(2), nullptr);
    sub_index* t1 = nuvInsertSubIndex("t1", nullptr, themes);
    nuvInsertSubIndex("p1", nullptr, places);
    nuvInsertSubIndex("t1a", t1, themes);
    sub_index* t2 = nuvInsertSubIndex("t2", nullptr, themes);
    EXPECT_EQ(nuvGetSubIndexListNoRootElements(themes), 2);
    EXPECT_EQ(nuvGetSubIndexListRootElement(themes, 0), t1);
    EXPECT_EQ(nuvGetSubIndexListRootElement(themes, 1), t2);
    EXPECT_EQ(nuvGetSubIndexListRootElement(themes, 2), nullptr);
    EXPECT_EQ(nuvGetSubIndexListNoRootElements(places), 1);
}

// Filter 0 shows every child. Filter 1 drops the folder whose only document has a switched-off
// type. Filter 2 also drops the folder whose document was built with a file, and keeps folders
// holding a bare inserted document. `deep` stays in every mode because its grandchild holds such a
// document.
TEST_F(IndexTreeTest, ChildrenUnderTheFilterKinds) {
    base_index* root = nuvInsertBaseIndex("root", nullptr);
    base_index* withDocument = nuvInsertBaseIndex("met document", root);
    base_index* switchedOff = nuvInsertBaseIndex("uitgezet", root);
    base_index* withSlot = nuvInsertBaseIndex("met slot", root);
    base_index* deep = nuvInsertBaseIndex("diep", root);
    base_index* grandChild = nuvInsertBaseIndex("kleinkind", deep);
    document_type* off = DocType("DT2", "Uit", {});
    nuvSetDocumentBaseIndex(FileDoc(type, "a", "pdf"), withDocument);
    nuvSetDocumentBaseIndex(FileDoc(off, "b", "pdf"), switchedOff);
    // After this call the test expects DT2 to count as switched off, which hides `switchedOff`
    // under filter 1.
    nuvChangeDocumentTypeState(off);
    nuvSetDocumentBaseIndex(nuvInsertDocument(type), withSlot);
    nuvSetDocumentBaseIndex(nuvInsertDocument(type), grandChild);

    EXPECT_EQ(ChildrenOf(root), (std::vector<void*>{withDocument, switchedOff, withSlot, deep}));
    nuvSetFilter(1);
    EXPECT_EQ(ChildrenOf(root), (std::vector<void*>{withDocument, withSlot, deep}));
    nuvSetFilter(2);
    EXPECT_EQ(ChildrenOf(root), (std::vector<void*>{withSlot, deep}));
    // A position past the filtered count, or a negative one, gives null rather than an unfiltered
    // child.
    EXPECT_EQ(nuvGetIndexListChild(root, 2), nullptr);
    EXPECT_EQ(nuvGetIndexListChild(root, -1), nullptr);
}

// A folder whose only document is superseded shows under the filter only with history on,
// and a file-name filter that its document fails hides it.
TEST_F(IndexTreeTest, FilteredChildrenFollowHistoryAndTheDocumentFilter) {
    base_index* root = nuvInsertBaseIndex("root", nullptr);
    base_index* old = nuvInsertBaseIndex("oud", root);
    base_index* current = nuvInsertBaseIndex("nieuw", root);
    // Both documents share a name and extension and differ only in the last argument. The later
    // one is expected to supersede the first.
    nuvSetDocumentBaseIndex(FileDoc(type, "a", "pdf", "1"), old);
    nuvSetDocumentBaseIndex(FileDoc(type, "a", "pdf", "2"), current);
    nuvSetFilter(1);
    EXPECT_EQ(ChildrenOf(root), (std::vector<void*>{current}));
    nuvSetHistory(true);
    EXPECT_EQ(ChildrenOf(root), (std::vector<void*>{old, current}));
    nuvSetDocumentFileNameFilter("b*");
    EXPECT_TRUE(ChildrenOf(root).empty());
}

// All children at once are what the positions give, for every folder and filter kind.
TEST_F(IndexTreeTest, AllChildrenAtOnceAreThePositionalChildren) {
    // Checks the map built in one call against `ChildrenOf` for base and sub folders under all
    // three filter modes. A folder missing from the map counts as having no children.
    base_index* root = nuvInsertBaseIndex("root", nullptr);
    base_index* a = nuvInsertBaseIndex("a", root);
    base_index* b = nuvInsertBaseIndex("b", root);
    base_index* deep = nuvInsertBaseIndex("diep", a);
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    sub_index* sub = nuvInsertSubIndex("sub", theme, themes);
    nuvSetDocumentBaseIndex(FileDoc(type, "x", "pdf"), deep);
    nuvSetDocumentBaseIndex(nuvInsertDocument(type), b);
    nuvSetDocumentSubIndex(nuvInsertDocument(type), sub);
    for (int mode : {0, 1, 2}) {
        nuvSetFilter(mode);
        std::unordered_map<const void*, std::vector<void*>> all;
        NUVKernel::GetAllIndexListChildren(all);
        for (void* f : {static_cast<void*>(root), static_cast<void*>(a), static_cast<void*>(b),
                        static_cast<void*>(deep), static_cast<void*>(theme),
                        static_cast<void*>(sub)}) {
            auto at = all.find(f);
            EXPECT_EQ(at == all.end() ? std::vector<void*>{} : at->second, ChildrenOf(f))
                << "mode " << mode << ", folder " << nuvGetIndexListName(f);
        }
    }
}

// Parent references that run in a circle (a garbled store) do not hang the filter.
TEST_F(IndexTreeTest, CircularParentsEndTheSubtreeWalk) {
    // Overwrites a's parent by hand so that a and b are each other's parents. With no documents,
    // filter 1 gives a no children, so the walk below it must stop at the cycle. Once a holds a
    // document, b's subtree, which through the cycle contains a, holds one too, so b shows.
    base_index* a = nuvInsertBaseIndex("a", nullptr);
    base_index* b = nuvInsertBaseIndex("b", a);
    a->parent = NewModelRecord<base_index_reference>(nullptr, baseType, b->id, b);
    nuvSetFilter(1);
    EXPECT_EQ(nuvGetIndexListNoChildren(a), 0);
    nuvSetDocumentBaseIndex(nuvInsertDocument(type), a);
    EXPECT_EQ(ChildrenOf(a), (std::vector<void*>{b}));
}

// Matching is exact and case-sensitive, among the children of the given parent only. A null parent
// searches the roots of both kinds, which is why "thema" is found. A folder inserted with a null
// name must not break the search.
TEST_F(IndexTreeTest, FindsFoldersByNameUnderTheGivenParent) {
    base_index* root = nuvInsertBaseIndex("post", nullptr);
    base_index* child = nuvInsertBaseIndex("post", root);
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    sub_index* themeChild = nuvInsertSubIndex("post", theme, themes);
    nuvInsertBaseIndex(nullptr, nullptr);
    EXPECT_EQ(nuvGetIndexByName(nullptr, "post"), root);
    EXPECT_EQ(nuvGetIndexByName(root, "post"), child);
    EXPECT_EQ(nuvGetIndexByName(theme, "post"), themeChild);
    EXPECT_EQ(nuvGetIndexByName(nullptr, "thema"), theme);
    EXPECT_EQ(nuvGetIndexByName(nullptr, "Post"), nullptr);
    EXPECT_EQ(nuvGetIndexByName(child, "post"), nullptr);
}

// `nuvDeleteSubIndex` takes base indices too. The list runs newest first (3, 2, 1): deleting the
// middle joins its neighbours, and deleting the head moves `s->baseIndices` on.
TEST_F(IndexTreeTest, DeletingUnlinksInBothDirections) {
    base_index* first = nuvInsertBaseIndex("1", nullptr);
    base_index* middle = nuvInsertBaseIndex("2", nullptr);
    base_index* last = nuvInsertBaseIndex("3", nullptr);
    nuvDeleteSubIndex(middle);
    EXPECT_EQ(s->baseIndices, last);
    EXPECT_EQ(last->next, first);
    EXPECT_EQ(first->prev, last);
    EXPECT_EQ(last->prev, nullptr);
    nuvDeleteSubIndex(last);
    EXPECT_EQ(s->baseIndices, first);
    EXPECT_EQ(first->prev, nullptr);

    sub_index* t1 = nuvInsertSubIndex("t1", nullptr, themes);
    sub_index* t2 = nuvInsertSubIndex("t2", nullptr, themes);
    nuvDeleteSubIndex(t1);
    EXPECT_EQ(ListOf(s->subIndices), (std::vector<sub_index*>{t2}));
    EXPECT_EQ(t2->next, nullptr);
    // The second delete is of a folder already unlinked, so `s->subIndices` must stay unchanged.
    nuvDeleteSubIndex(t1);  // no longer in a list: nothing changes
    EXPECT_EQ(ListOf(s->subIndices), (std::vector<sub_index*>{t2}));
}

TEST_F(IndexTreeTest, AFolderDeletedOnceStaysOutWhateverItsOldNeighboursDo) {
    // Neighbours deleted in either order, each then deleted again, in the middle and at
    // either end of the list.
    const std::vector<std::vector<int>> orders = {{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 1, 0, 1}, {3, 2, 3, 2}};
    for (const std::vector<int>& order : orders) {
        // Clearing the head drops the previous round's folders, so each round starts from an empty
        // list.
        s->baseIndices = nullptr;
        std::vector<base_index*> folders;
        for (const char* name : {"a", "b", "c", "d"}) folders.push_back(nuvInsertBaseIndex(name, nullptr));
        // Reversed to match the list, which runs newest first: d, c, b, a.
        std::vector<base_index*> kept(folders.rbegin(), folders.rend());
        for (int i : order) {
            // Repeated indices delete a folder a second time after its old neighbours have
            // changed. The list must still equal `kept` with correct back links.
            nuvDeleteSubIndex(folders[i]);
            kept.erase(std::remove(kept.begin(), kept.end(), folders[i]), kept.end());
            ASSERT_EQ(ListOf(s->baseIndices), kept);
            for (std::size_t k = 0; k < kept.size(); ++k) {
                EXPECT_EQ(kept[k]->prev, k == 0 ? nullptr : kept[k - 1]);
            }
        }
    }
}

// A null name leaves the old name in place, and both `<` and `>` become `-`. The ID and
// description getters return the stored pointers themselves, not copies.
TEST_F(IndexTreeTest, RenamingSanitizesAndNullKeepsTheName) {
    base_index* folder = nuvInsertBaseIndex("oud", nullptr);
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    nuvSetSubIndexName(theme, nullptr);
    EXPECT_STREQ(nuvGetIndexListName(theme), "thema");
    nuvSetSubIndexName(theme, "a<b>");
    EXPECT_STREQ(nuvGetIndexListName(theme), "a-b-");
    nuvSetBaseIndexName(folder, "nieuw");  // either setter takes either kind
    EXPECT_STREQ(folder->name, "nieuw");
    nuvSetSubIndexName(folder, "x>");
    EXPECT_STREQ(folder->name, "x-");
    EXPECT_EQ(nuvGetIndexListID(folder), folder->id);
    EXPECT_EQ(nuvGetIndexListDescription(theme), theme->description);
}

// The counterparts are only compared by address, so stack objects are enough here.
TEST_F(IndexTreeTest, ExternalSessionRecordsTheCounterpart) {
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    base_index counterpart;
    sub_index* theme = nuvInsertSubIndex("thema", nullptr, themes);
    sub_index themeCounterpart;
    nuvSetIndexExternalSession(folder, &counterpart);
    nuvSetIndexExternalSession(theme, &themeCounterpart);
    EXPECT_EQ(folder->externalSession, &counterpart);
    EXPECT_EQ(theme->externalSession, &themeCounterpart);
}

}  // namespace

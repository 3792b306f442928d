/*
 * Tests four kinds of list edits on a session: moving folders among their siblings in doubly
 * linked lists, moving and removing types in singly linked lists, and SyncETs carrying edits made
 * on cached element handles back into the records. FolderMoveTest links each new folder at the
 * head, so the last folder made is the head and file order is read from the tail. TypeListTest
 * seeds three document types in the order a, b, c. SyncTest adds builders for fields, groups and
 * group references, and readers for the references that result.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model_records.h"
#include "nuvcore/session.h"
#include "session_fixture.h"

using NUVKernel::detail::NewModelRecord;

namespace {

using namespace NUVKernel;
using Names = std::vector<std::string>;

class FolderMoveTest : public CurrentSessionTest {
protected:
    // A folder linked at the head of the list, so folders made in file order read that way.
    template <typename Folder, typename Ref>
    Folder* Make(Folder*& head, const char* name, Folder* parent) {
        // The folder keeps a reference record built from the parent's id and pointer, which is how
        // a folder knows its parent.
        auto* f = NewModelRecord<Folder>();
        f->name = Text(name);
        if (parent) f->parent = NewModelRecord<Ref>(nullptr, nullptr, parent->id, parent);
        f->next = head;
        // Keeps the old head's prev pointing at the new head; FileOrder checks that prev and next
        // agree.
        if (head) head->prev = f;
        head = f;
        // Stores void* so base and sub folders can share one map; B and S cast back, so each name
        // must have been made by the maker of the matching kind.
        byName[name] = f;
        return f;
    }
    base_index* Base(const char* name, const char* parent = nullptr) {
        return Make<base_index, base_index_reference>(s->baseIndices, name,
                                                       parent ? B(parent) : nullptr);
    }
    sub_index* Sub(const char* name, sub_index_type* type, const char* parent = nullptr) {
        sub_index* f = Make<sub_index, sub_index_reference>(
            s->subIndices, name, parent ? static_cast<sub_index*>(byName[parent]) : nullptr);
        f->type = type;
        return f;
    }
    base_index* B(const char* name) { return static_cast<base_index*>(byName[name]); }
    sub_index* S(const char* name) { return static_cast<sub_index*>(byName[name]); }

    // File order (tail first), checking that next and prev agree on every node.
    template <typename Folder>
    Names FileOrder(Folder* head) {
        Names names;
        Folder* tail = nullptr;
        // The first walk checks each prev against the node before it and finds the tail; the
        // second walks back from the tail. Base A, B, C leaves C at the head, and the result reads
        // A, B, C.
        for (Folder* f = head; f; f = f->next) {
            EXPECT_EQ(f->prev, tail);
            tail = f;
        }
        for (Folder* f = tail; f; f = f->prev) names.push_back(f->name);
        return names;
    }

    // Maps a name to its latest record; a later folder with the same name replaces the earlier
    // entry.
    std::map<std::string, void*> byName;
};

// Forward exchanges a folder with its neighbour toward the tail. B forward gives B, A, C. A
// forward fails because A is the tail, and C backward fails because C is the head. When the head
// argument is null, every backward move is expected to fail with MoveNoPreviousSibling.
TEST_F(FolderMoveTest, RootFoldersExchangeWithTheirNeighbourSibling) {
    struct Case {
        const char* folder;
        bool forward;
        bool nullHead;
        MoveResult result;
        Names order;  // file order afterwards
    };
    const Case cases[] = {
        {"B", true, false, MoveDone, {"B", "A", "C"}},
        {"A", true, false, MoveNoNextSibling, {"A", "B", "C"}},
        {"C", false, false, MoveNoPreviousSibling, {"A", "B", "C"}},
        {"B", false, false, MoveDone, {"A", "C", "B"}},
        {"A", false, false, MoveDone, {"B", "A", "C"}},
        {"A", false, true, MoveNoPreviousSibling, {"A", "B", "C"}},
        {"B", false, true, MoveNoPreviousSibling, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so the three new records are the only folders.
        s->baseIndices = nullptr;
        for (const char* name : {"A", "B", "C"}) Base(name);  // C is the head
        MoveResult r = Wrapper()->MoveBaseIndex(B(c.folder), c.forward,
                                                c.nullHead ? nullptr : s->baseIndices);
        EXPECT_EQ(r, c.result) << c.folder << c.forward;
        EXPECT_EQ(FileOrder(s->baseIndices), c.order) << c.folder << c.forward;
    }
    // A null folder is reported as MoveNoIndex, not as a missing sibling.
    EXPECT_EQ(Wrapper()->MoveBaseIndex(nullptr, true, s->baseIndices), MoveNoIndex);
}

// Only folders with the same parent exchange places. x2 forward swaps with x1 across y, and y
// stays put. z is the head, so it has no previous sibling. The roots P and Q swap with each other
// only.
TEST_F(FolderMoveTest, SiblingsSeparatedByOtherParentsExchangeOnly) {
    // File order: P, Q, x1 (of P), y (of Q), x2 (of P), z (of Q).
    Base("P");
    Base("Q");
    Base("x1", "P");
    Base("y", "Q");
    Base("x2", "P");
    Base("z", "Q");
    // x2 and x1 exchange positions, so x2 takes the third place and x1 the fifth.
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("x2"), true, s->baseIndices), MoveDone);
    EXPECT_EQ(FileOrder(s->baseIndices), (Names{"P", "Q", "x2", "y", "x1", "z"}));
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("z"), false, s->baseIndices), MoveNoPreviousSibling);
    // y backward skips x1, which has a different parent, and trades places with z.
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("y"), false, s->baseIndices), MoveDone);
    EXPECT_EQ(FileOrder(s->baseIndices), (Names{"P", "Q", "x2", "z", "x1", "y"}));
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("Q"), true, s->baseIndices), MoveDone);
    EXPECT_EQ(FileOrder(s->baseIndices), (Names{"Q", "P", "x2", "z", "x1", "y"}));
}

// kind is root's only child, so both directions fail and the order stays as it was.
TEST_F(FolderMoveTest, OnlyChildCannotMove) {
    Base("root");
    Base("other");
    Base("kind", "root");
    Base("later");
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("kind"), true, s->baseIndices), MoveNoNextSibling);
    EXPECT_EQ(Wrapper()->MoveBaseIndex(B("kind"), false, s->baseIndices), MoveNoPreviousSibling);
    EXPECT_EQ(FileOrder(s->baseIndices), (Names{"root", "other", "kind", "later"}));
}

// Roots also have to share a sub_index_type before they can move. Starting from a1, b1, a1-kind,
// a2, b2, moving a2 forward skips b1 (another type) and a1-kind (a child) and swaps with a1.
TEST_F(FolderMoveTest, SubIndexRootsMoveWithinTheirOwnType) {
    sub_index_type first, second;
    Sub("a1", &first);
    Sub("b1", &second);
    Sub("a1-kind", &first, "a1");
    Sub("a2", &first);
    Sub("b2", &second);
    EXPECT_EQ(Wrapper()->MoveSubIndex(S("a2"), true, s->subIndices), MoveDone);
    EXPECT_EQ(FileOrder(s->subIndices), (Names{"a2", "b1", "a1-kind", "a1", "b2"}));
    // b1 backward swaps with b2, the only other root of type second.
    EXPECT_EQ(Wrapper()->MoveSubIndex(S("b1"), false, s->subIndices), MoveDone);
    EXPECT_EQ(FileOrder(s->subIndices), (Names{"a2", "b2", "a1-kind", "a1", "b1"}));
    // a2 is now the first root of type first in file order, so it has nothing to move past.
    EXPECT_EQ(Wrapper()->MoveSubIndex(S("a2"), true, s->subIndices), MoveNoNextSibling);
    EXPECT_EQ(Wrapper()->MoveSubIndex(S("a1-kind"), true, s->subIndices), MoveNoNextSibling);
}

class TypeListTest : public CurrentSessionTest {
protected:
    void SetUp() override {
        CurrentSessionTest::SetUp();
        // Linking c, then b, then a at the head leaves a as the head.
        for (const char* id : {"c", "b", "a"}) {  // head first: a, b, c
            auto* t = NewModelRecord<document_type>();
            t->id = Text(id);
            LinkAtHead(s->documentTypes, t);
            types[id] = t;
        }
    }
    template <typename T>
    static Names Ids(T* head) {
        Names ids;
        for (; head; head = head->next) ids.push_back(head->id);
        return ids;
    }
    std::map<std::string, document_type*> types;
};

// towardHead moves a type one place toward the head: b toward the head gives b, a, c. Moving a at
// the head, c at the tail, or x (not in the list) leaves the order unchanged.
TEST_F(TypeListTest, MoveDocumentTypeOnePlace) {
    struct Case {
        const char* type;
        bool towardHead;
        Names order;  // head first afterwards
    };
    const Case cases[] = {
        {"a", true, {"a", "b", "c"}},  {"c", false, {"a", "b", "c"}},
        {"b", true, {"b", "a", "c"}},  {"b", false, {"a", "c", "b"}},
        {"c", true, {"a", "c", "b"}},  {"a", false, {"b", "a", "c"}},
        {"x", true, {"a", "b", "c"}},  {"x", false, {"a", "b", "c"}},
    };
    // A record outside the list; moving it must not touch the list.
    document_type outside;
    types["x"] = &outside;
    for (const Case& c : cases) {
        // The links are rebuilt before each case because the previous case reordered them.
        s->documentTypes = types["a"];
        types["a"]->next = types["b"];
        types["b"]->next = types["c"];
        types["c"]->next = nullptr;
        Wrapper()->MoveDocumentType(types[c.type], c.towardHead);
        EXPECT_EQ(Ids(s->documentTypes), c.order) << c.type << c.towardHead;
    }
    // A null type leaves the list as it is.
    Wrapper()->MoveDocumentType(nullptr, true);
    EXPECT_EQ(Ids(s->documentTypes), (Names{"a", "b", "c"}));

    auto* last = NewModelRecord<sub_index_type>();
    auto* first = NewModelRecord<sub_index_type>();
    last->id = Text("s2");
    first->id = Text("s1");
    LinkAtHead(s->subIndexTypes, last);
    LinkAtHead(s->subIndexTypes, first);
    // Sub-index types move the same way: s1 leaves the head and goes after s2.
    Wrapper()->MoveSubIndexType(first, false);
    EXPECT_EQ(Ids(s->subIndexTypes), (Names{"s2", "s1"}));
}

// Removing a document type unlinks it but leaves in place the group its reference pointed to. A
// record outside the list and a null pointer change nothing, the tail c can be removed, and
// removing the only sub-index type empties that list.
TEST_F(TypeListTest, RemoveTypesUnlinksAndKeepsTheirGroups) {
    auto* group = NewModelRecord<complex_element_type>("g", "g");
    LinkAtHead(s->complexElementTypes, group);
    types["a"]->complexElements = NewModelRecord<complex_element_type_reference>("g", group);
    Wrapper()->RemoveDocumentType(types["a"]);
    EXPECT_EQ(Ids(s->documentTypes), (Names{"b", "c"}));
    EXPECT_EQ(s->complexElementTypes, group);

    document_type outside;  // not in the list: neither unlinked nor freed
    Wrapper()->RemoveDocumentType(&outside);
    Wrapper()->RemoveDocumentType(nullptr);
    Wrapper()->RemoveDocumentType(types["c"]);
    EXPECT_EQ(Ids(s->documentTypes), (Names{"b"}));

    auto* sit = NewModelRecord<sub_index_type>();
    sit->id = Text("s");
    LinkAtHead(s->subIndexTypes, sit);
    Wrapper()->RemoveSubindexType(sit);
    EXPECT_EQ(s->subIndexTypes, nullptr);
}

// Edits made on the handles of the cache, carried over with SyncETs.
class SyncTest : public TypeListTest {
protected:
    // Uses the id as both arguments of the record; the field becomes the head of
    // simpleElementTypes.
    simple_element_type* Field(const char* id) {
        auto* f = NewModelRecord<simple_element_type>(id, id);
        LinkAtHead(s->simpleElementTypes, f);
        return f;
    }
    complex_element_type* Group(const char* id, std::vector<simple_element_type*> fields) {
        auto* g = NewModelRecord<complex_element_type>(id, id);
        // Walks the fields in reverse so that linking at the head leaves the references in the
        // given order: {a, b} reads a, then b.
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
            LinkAtHead(g->simpleElements,
                       NewModelRecord<simple_element_type_reference>((*it)->id, *it));
        }
        LinkAtHead(s->complexElementTypes, g);
        return g;
    }
    template <typename T>
    static void Uses(T* type, std::vector<complex_element_type*> groups) {
        // Same reverse walk as Group, so a type's group references follow the given order.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            LinkAtHead(type->complexElements,
                       NewModelRecord<complex_element_type_reference>((*it)->id, *it));
        }
    }
    // An unresolved reference both fails the test and shows up as "?", so the order of the other
    // references can still be compared.
    static Names Refs(const complex_element_type* g) {
        Names ids;
        for (auto* r = g->simpleElements; r; r = r->next) {
            EXPECT_NE(r->target, nullptr);
            ids.push_back(r->target ? r->target->id : "?");
        }
        return ids;
    }
    template <typename T>
    static Names GroupRefs(const T* type) {
        Names ids;
        // Dereferences target without a check, so every group reference must be resolved.
        for (auto* r = type->complexElements; r; r = r->next) ids.push_back(r->target->id);
        return ids;
    }
    // Returns the cached handle of a record; the tests ask for it only after InitElementCache.
    ComplexElementType* H(complex_element_type* g) { return Wrapper()->GetCached(g); }
    SimpleElementType* H(simple_element_type* f) { return Wrapper()->GetCached(f); }
    bool Sync(std::set<ComplexElementType*> addedGroups, std::set<ComplexElementType*> removedGroups,
              std::set<SimpleElementType*> addedFields, std::set<SimpleElementType*> removedFields,
              std::set<ComplexElementType*> changedGroups) {
        // Argument order: added groups, removed groups, added fields, removed fields, changed
        // groups.
        return Wrapper()->SyncETs(addedGroups, removedGroups, addedFields, removedFields,
                                  changedGroups);
    }
};

// Removing gone must clear every reference to it from the base index type, the sub-index type and
// both document types, and unlink it from complexElementTypes, leaving keep as the only group.
TEST_F(SyncTest, RemovedGroupLeavesEveryTypeAndTheList) {
    simple_element_type* f = Field("f");
    complex_element_type* keep = Group("keep", {f});
    complex_element_type* gone = Group("gone", {f});
    auto* bit = NewModelRecord<base_index_type>();
    LinkAtHead(s->baseIndexTypes, bit);
    auto* sit = NewModelRecord<sub_index_type>();
    LinkAtHead(s->subIndexTypes, sit);
    Uses(bit, {gone, keep});
    Uses(sit, {gone});
    Uses(types["a"], {keep, gone});
    Uses(types["b"], {gone});
    Wrapper()->InitElementCache();

    EXPECT_TRUE(Sync({}, {H(gone)}, {}, {}, {}));
    EXPECT_EQ(GroupRefs(bit), (Names{"keep"}));
    EXPECT_EQ(sit->complexElements, nullptr);
    EXPECT_EQ(GroupRefs(types["a"]), (Names{"keep"}));
    EXPECT_EQ(types["b"]->complexElements, nullptr);
    EXPECT_EQ(s->complexElementTypes, keep);
    EXPECT_EQ(keep->next, nullptr);
}

// fresh asks for id "x", which the existing field already holds, so its record gets x_1 with
// description x. "nieuw veld" has its space turned into an underscore. The original field x stays
// at the tail, so new field records go in ahead of it.
TEST_F(SyncTest, AddedFieldsAndGroupsGetUniqueIdsAndReferences) {
    simple_element_type* x = Field("x");
    Wrapper()->InitElementCache();
    SimpleElementType fresh(nullptr);
    fresh.ID("x");
    SimpleElementType spaced(nullptr);
    spaced.ID("nieuw veld");
    ComplexElementType group(nullptr);
    group.ID("groep");
    group.AddSimpleElementType(H(x));
    group.AddSimpleElementType(&fresh);

    EXPECT_TRUE(Sync({&group}, {}, {&fresh, &spaced}, {}, {}));
    ASSERT_NE(fresh.type, nullptr);
    EXPECT_STREQ(fresh.type->id, "x_1");
    EXPECT_STREQ(fresh.type->description, "x");
    EXPECT_EQ(fresh.ID(), "x");  // the handle keeps the id the client set
    EXPECT_STREQ(spaced.type->id, "nieuw_veld");
    Names fields;
    for (simple_element_type* f = s->simpleElementTypes; f; f = f->next) fields.push_back(f->id);
    EXPECT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields.back(), "x");

    ASSERT_NE(group.type, nullptr);
    EXPECT_EQ(s->complexElementTypes, group.type);
    EXPECT_STREQ(group.type->id, "groep");
    // The group's members are x and fresh, and its references read x_1, x.
    EXPECT_EQ(Refs(group.type), (Names{"x_1", "x"}));  // reverse order of members
    EXPECT_STREQ(group.type->simpleElements->idref, "x");  // the handle's id

    // Synchronised again: the records are linked already and stay where they are.
    EXPECT_TRUE(Sync({&group}, {}, {&fresh}, {}, {}));
    EXPECT_EQ(s->complexElementTypes, group.type);
    EXPECT_EQ(group.type->next, nullptr);
    EXPECT_EQ(Refs(group.type), (Names{"x_1", "x"}));
    int count = 0;
    for (simple_element_type* f = s->simpleElementTypes; f; f = f->next) ++count;
    EXPECT_EQ(count, 3);
}

// A changed group that is not dirty takes its references from ordered, one per entry: a, c, b. An
// element that leaves ordered loses its reference even though it is still a member. A dirty handle
// is rebuilt from members in their order, and SyncETs clears dirty.
TEST_F(SyncTest, ChangedGroupFollowsTheChosenOrderOncePerReference) {
    simple_element_type* a = Field("a");
    simple_element_type* b = Field("b");
    simple_element_type* c = Field("c");
    complex_element_type* g = Group("g", {a, b});
    Uses(types["a"], {g});
    Uses(types["b"], {g});
    Wrapper()->InitElementCache();
    ComplexElementType* h = H(g);
    h->InitSimpleElements(Wrapper(), true);
    h->AddSimpleElementType(H(c));
    // c is added after b and then moved one place forward, past b.
    h->MoveOrderedItem(H(c), false);  // a, c, b
    h->dirty = false;                 // left to the reordering alone

    EXPECT_TRUE(Sync({}, {}, {}, {}, {h}));
    EXPECT_EQ(Refs(g), (Names{"a", "c", "b"}));
    EXPECT_STREQ(g->simpleElements->next->idref, "c");

    h->ordered.erase(h->ordered.begin());  // a leaves the chosen order, stays a member
    EXPECT_TRUE(Sync({}, {}, {}, {}, {h}));
    EXPECT_EQ(Refs(g), (Names{"c", "b"}));

    h->dirty = true;  // a dirty handle is rebuilt from its members at the end
    EXPECT_TRUE(Sync({}, {}, {}, {}, {h}));
    EXPECT_EQ(Refs(g), (Names{"a", "b", "c"}));
    EXPECT_FALSE(h->dirty);
}

// Removing b clears it from the field list and from every group's references. This includes
// untouched and unused, which were not passed as changed.
TEST_F(SyncTest, RemovedFieldLeavesTheListAndEveryGroup) {
    simple_element_type* a = Field("a");
    simple_element_type* b = Field("b");
    complex_element_type* changed = Group("changed", {a, b});
    complex_element_type* untouched = Group("untouched", {b, a});
    complex_element_type* unused = Group("unused", {b});
    Uses(types["a"], {changed, untouched});
    Wrapper()->InitElementCache();
    ComplexElementType* h = H(changed);
    h->InitSimpleElements(Wrapper(), true);
    // The handle drops b here; the sync below writes that change to changed's references.
    h->RemoveSimpleElementType(H(b));

    EXPECT_TRUE(Sync({}, {}, {}, {H(b)}, {h}));
    EXPECT_EQ(Refs(changed), (Names{"a"}));
    EXPECT_EQ(s->simpleElementTypes, a);
    EXPECT_EQ(a->next, nullptr);
    // No group keeps a reference to the freed field.
    EXPECT_EQ(Refs(untouched), (Names{"a"}));
    EXPECT_EQ(unused->simpleElements, nullptr);
}

// The old group is passed as both removed and changed, and the new group takes its id. Type c
// loses its reference to the old group and gains none to the new one.
TEST_F(SyncTest, RemovedAndAddedTogether) {
    simple_element_type* old = Field("oud");
    complex_element_type* oldGroup = Group("groep", {old});
    Uses(types["c"], {oldGroup});
    Wrapper()->InitElementCache();
    SimpleElementType field(nullptr);
    field.ID("oud");  // the id of a field that leaves in the same call
    ComplexElementType group(nullptr);
    group.ID("groep");
    group.AddSimpleElementType(&field);

    EXPECT_TRUE(Sync({&group}, {H(oldGroup)}, {&field}, {H(old)}, {H(oldGroup)}));
    EXPECT_EQ(types["c"]->complexElements, nullptr);
    EXPECT_EQ(s->complexElementTypes, group.type);
    EXPECT_EQ(group.type->next, nullptr);
    EXPECT_STREQ(group.type->id, "groep");  // the old group left the list first
    EXPECT_EQ(s->simpleElementTypes, field.type);
    EXPECT_EQ(field.type->next, nullptr);
    EXPECT_STREQ(field.type->id, "oud_1");  // made while the old field was still listed
    EXPECT_EQ(Refs(group.type), (Names{"oud_1"}));
}

}  // namespace

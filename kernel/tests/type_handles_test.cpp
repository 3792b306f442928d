/*
 * Tests the handle classes that wrap the kernel's raw type records. SimpleElementType wraps a
 * simple_element_type. ComplexElementType wraps a group record and keeps two lists of field
 * handles, members and ordered, together with a dirty flag. Session wraps a plain session and
 * holds a handle cache. The tests check how moves, additions and removals change the lists and the
 * flag, and that a rebuild writes ordered into the record's reference chain only when dirty. They
 * also check that InitSimpleElements fills members from the cache and how ID caches or replaces a
 * record's id.
 */
#include "nuvcore/type_handles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model_records.h"
#include "nuvcore/session.h"

using NUVKernel::detail::NewModelRecord;

namespace {

using namespace NUVKernel;

class TypeHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes four records, a to d, each with one handle. The fixture owns both and frees them
        // after each test.
        for (const char* id : {"a", "b", "c", "d"}) {
            records.push_back(std::make_unique<simple_element_type>(id, id));
            handles.push_back(std::make_unique<SimpleElementType>(records.back().get()));
        }
    }
    SimpleElementType* H(int i) { return handles[i].get(); }
    // A group handle whose members and ordered list are the first n field handles.
    void Fill(ComplexElementType& g, int n) {
        for (int i = 0; i < n; ++i) g.AddSimpleElementType(H(i));
        g.dirty = false;
    }
    static std::vector<std::string> Ids(const std::vector<SimpleElementType*>& list) {
        std::vector<std::string> ids;
        for (SimpleElementType* h : list) ids.push_back(h->ID());
        return ids;
    }
    static std::vector<std::string> RefIds(const complex_element_type& g) {
        std::vector<std::string> ids;
        // Walks the record's own reference chain and appends '?' to each reference that has no
        // target, so unresolved references show in the compared ids.
        for (auto* r = g.simpleElements; r; r = r->next) {
            ids.push_back(std::string(r->idref) + (r->target ? "" : "?"));
        }
        return ids;
    }

    std::vector<std::unique_ptr<simple_element_type>> records;
    std::vector<std::unique_ptr<SimpleElementType>> handles;
    // The raw group record that each ComplexElementType in these tests wraps; its reference chain
    // is what RebuildSimpleElementRefs writes.
    complex_element_type group{"g", "groep"};
    session plain;
    // wrapper wraps plain, so records linked into plain's lists are what wrapper's cache is built
    // from.
    Session wrapper{&plain};
};

using Names = std::vector<std::string>;

TEST_F(TypeHandlesTest, MoveOrderedItem) {
    struct Case {
        int item;
        bool down;
        Names expected;
    };
    // Moving the first item up or the last item down changes nothing, and an inner item swaps with
    // its neighbour. d (index 3) was never filled, so moving it changes nothing either.
    const Case cases[] = {
        {0, false, {"a", "b", "c"}},
        {2, true, {"a", "b", "c"}},
        {1, true, {"a", "c", "b"}},
        {1, false, {"b", "a", "c"}},
        {3, true, {"a", "b", "c"}},  // not in ordered
    };
    for (const Case& c : cases) {
        // A fresh handle for each case keeps one case's move from carrying into the next. A move
        // touches only ordered and leaves dirty false.
        ComplexElementType g(&group);
        Fill(g, 3);
        g.MoveOrderedItem(H(c.item), c.down);
        EXPECT_EQ(Ids(g.ordered), c.expected) << c.item << c.down;
        EXPECT_EQ(Ids(g.members), (Names{"a", "b", "c"}));
        EXPECT_FALSE(g.dirty);
    }
}

TEST_F(TypeHandlesTest, AddAndRemoveKeepOrderAndMarkDirty) {
    ComplexElementType g(&group);
    Fill(g, 3);
    g.RemoveSimpleElementType(H(1));
    EXPECT_EQ(Ids(g.members), (Names{"a", "c"}));
    EXPECT_EQ(Ids(g.ordered), (Names{"a", "c"}));
    EXPECT_TRUE(g.dirty);

    g.dirty = false;
    // A removal that finds nothing and an addition of a handle already present leave both lists
    // and the flag as they were.
    g.RemoveSimpleElementType(H(1));  // absent: nothing
    EXPECT_FALSE(g.dirty);
    g.AddSimpleElementType(H(0));  // present: nothing
    EXPECT_FALSE(g.dirty);
    EXPECT_EQ(g.members.size(), 2u);

    // Presence is judged by handle, not by record. twin wraps a's record yet is added as a new
    // member at the end, while ordered still reads a, c.
    SimpleElementType twin(records[0].get());  // another wrapper of a's record
    g.AddSimpleElementType(&twin);
    EXPECT_EQ(g.members.size(), 3u);
    EXPECT_EQ(g.members.back(), &twin);
    EXPECT_EQ(Ids(g.ordered), (Names{"a", "c"}));
    EXPECT_TRUE(g.dirty);
}

TEST_F(TypeHandlesTest, RebuildWritesMembersInOrderOnlyWhenDirty) {
    ComplexElementType g(&group);
    Fill(g, 3);
    // The chain is preset to a single "old" reference, so the check shows that the clean rebuild
    // leaves it alone.
    group.simpleElements = NewModelRecord<simple_element_type_reference>("old", records[3].get());
    g.RebuildSimpleElementRefs(&wrapper);  // clean: untouched
    EXPECT_EQ(RefIds(group), (Names{"old"}));

    // d's handle gets a new id before it is added. The rebuilt chain uses the handle's id rather
    // than the record's "d", and the first reference targets a's record.
    H(3)->ID("d-nieuw");
    g.AddSimpleElementType(H(3));
    g.RebuildSimpleElementRefs(&wrapper);
    EXPECT_EQ(RefIds(group), (Names{"a", "b", "c", "d-nieuw"}));
    EXPECT_EQ(group.simpleElements->target, records[0].get());
    EXPECT_FALSE(g.dirty);
    simple_element_type_reference* head = group.simpleElements;
    // Right after a rebuild dirty is false, so a second rebuild keeps the same head pointer and
    // rebuilds nothing.
    g.RebuildSimpleElementRefs(&wrapper);
    EXPECT_EQ(group.simpleElements, head);
}

TEST_F(TypeHandlesTest, InitSimpleElementsFromTheCache) {
    // plain lists record b and then record a. The group's chain holds b, an unresolved x, then a,
    // and InitElementCache builds the cache that GetCached reads.
    plain.simpleElementTypes = records[1].get();
    records[1]->next = records[0].get();
    auto* g = NewModelRecord<complex_element_type>("g", "g");
    g->simpleElements = NewModelRecord<simple_element_type_reference>("b", records[1].get());
    g->simpleElements->next = NewModelRecord<simple_element_type_reference>("x", nullptr);
    g->simpleElements->next->next =
        NewModelRecord<simple_element_type_reference>("a", records[0].get());
    plain.complexElementTypes = g;
    wrapper.InitElementCache();

    ComplexElementType handle(g);
    handle.AddSimpleElementType(H(2));
    // false keeps the existing members; true replaces them with the cached handles of the resolved
    // references in chain order, skips x, and copies the result into ordered.
    handle.InitSimpleElements(&wrapper, false);  // members not empty: kept
    EXPECT_EQ(Ids(handle.members), (Names{"c"}));
    EXPECT_FALSE(handle.dirty);
    handle.InitSimpleElements(&wrapper, true);
    EXPECT_EQ(handle.members, (std::vector<SimpleElementType*>{
                                  wrapper.GetCached(records[1].get()),
                                  wrapper.GetCached(records[0].get())}));
    EXPECT_EQ(handle.ordered, handle.members);
    // Undoing the cache and the links leaves plain and the records as SetUp made them.
    wrapper.DestroyCaches();
    plain.simpleElementTypes = nullptr;
    records[1]->next = nullptr;
}

TEST_F(TypeHandlesTest, IdCachesTheRecordsIdAndCanBeReplaced) {
    // ID gives the record's id until a replacement is set. A null record gives an empty id, and
    // setting "" goes back to the record's id.
    SimpleElementType none(nullptr);
    EXPECT_EQ(none.ID(), "");
    SimpleElementType a(records[0].get());
    a.ID("nieuw");
    EXPECT_EQ(a.ID(), "nieuw");
    // Replacing the id changes only the handle's copy; the record's text stays "a".
    EXPECT_STREQ(records[0]->id, "a");
    a.ID("");
    EXPECT_EQ(a.ID(), "a");  // empty: taken from the record again

    ComplexElementType g(&group);
    EXPECT_EQ(g.ID(), "g");
    // A copied group handle wraps the same record but keeps its own id.
    ComplexElementType copy = g;
    copy.ID("kopie");
    EXPECT_EQ(g.ID(), "g");
    EXPECT_EQ(copy.type, &group);

    document d;
    Document handle;
    handle.doc = &d;
    // Document converts to the raw document it holds.
    EXPECT_EQ(static_cast<document*>(handle), &d);
}

}  // namespace

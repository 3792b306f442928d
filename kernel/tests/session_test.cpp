/*
 * Tests the Session wrapper around a session record: its unique-id rule, Create and Insert of
 * model records, the default systematics it builds in an empty session, resolving those defaults
 * by id, the element cache of handles, the list iterators, and switching the wrapped session. Most
 * tests use the current session from the fixture. SessionTest only adds a helper that links a
 * named field at the head of simpleElementTypes.
 */
#include "nuvcore/session.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "model_records.h"
#include "nuvcore/nuv_document_life.h"
#include "session_fixture.h"

using NUVKernel::detail::NewModelRecord;

namespace {

using namespace NUVKernel;

static_assert(!std::is_copy_constructible_v<Session> && !std::is_copy_assignable_v<Session>,
              "a copied wrapper would free its documents twice");

class SessionTest : public CurrentSessionTest {
protected:
    simple_element_type* Field(const char* id) {
        auto* f = NewModelRecord<simple_element_type>(id, id);
        LinkAtHead(s->simpleElementTypes, f);
        return f;
    }
};

// Spaces become underscores. On a clash, the smallest unused suffix _n is added: "a" with a, a_1
// and a_3 present gives a_2. A record without an id never clashes, and " " becomes "_", which
// clashes and so gives "__1".
TEST(MakeUniqueIdTest, FollowsTheRule) {
    struct Case {
        const char* name;
        std::vector<const char*> ids;  // ids of the list, head first; null: a record without id
        const char* expected;
    };
    const Case cases[] = {
        {"veld", {}, "veld"},
        {"mijn veld", {"ander"}, "mijn_veld"},
        {"a b", {"a_b"}, "a_b_1"},
        {"a", {"a", "a_1", "a_3"}, "a_2"},
        {"a", {nullptr, "a_1"}, "a"},
        {" ", {"_"}, "__1"},
    };
    for (const Case& c : cases) {
        simple_element_type* head = nullptr;
        for (const char* id : c.ids) {
            auto* f = NewModelRecord<simple_element_type>();
            f->id = id ? Utils::CloneString(id) : nullptr;
            // Links at the head, so the last id in ids ends up as the head of the list.
            f->next = head;
            head = f;
        }
        EXPECT_EQ(Session::MakeUniqueId(c.name, head), c.expected) << c.name;
    }
}

// With the option, the id is always "Project" and the description is the name, or "Project" when
// the name is empty. Without the option both stay null. No case links the record into
// baseIndexTypes.
TEST_F(SessionTest, CreateBaseIndexTypeFillsIdAndDescriptionOnlyWithOption) {
    struct Case {
        const char* name;
        bool option;
        const char* id;
        const char* description;
    };
    const Case cases[] = {
        {"", true, "Project", "Project"},
        {"Mijn archief", true, "Project", "Mijn archief"},
        {"Mijn archief", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        auto* t = static_cast<base_index_type*>(
            Wrapper()->Create(CreateBaseIndexType, CreateInfo(c.name, true, c.option), nullptr));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->id ? std::string(t->id) : "<null>", c.id ? c.id : "<null>");
        EXPECT_EQ(t->description ? std::string(t->description) : "<null>",
                  c.description ? c.description : "<null>");
        EXPECT_EQ(t->next, nullptr);
    }
    EXPECT_EQ(s->baseIndexTypes, nullptr);  // nothing is linked
}

// With the option, "a b" is checked against the existing a_b and becomes a_b_1, with the name kept
// as its description. Without the option the name is used as the id unchanged. Group ids are
// checked against complexElementTypes in the same way.
TEST_F(SessionTest, NamedTypesGetUniqueIdsOnlyWithOption) {
    Field("a_b");
    auto* unique = static_cast<simple_element_type*>(
        Wrapper()->Create(CreateNamedSimpleElementType, CreateInfo("a b", true, true), nullptr));
    EXPECT_STREQ(unique->id, "a_b_1");
    EXPECT_STREQ(unique->description, "a b");
    auto* exact = static_cast<simple_element_type*>(
        Wrapper()->Create(CreateNamedSimpleElementType, CreateInfo("a b", true, false), nullptr));
    EXPECT_STREQ(exact->id, "a b");

    LinkAtHead(s->complexElementTypes, NewModelRecord<complex_element_type>("groep", "g"));
    auto* group = static_cast<complex_element_type*>(
        Wrapper()->Create(CreateNamedComplexElementType, CreateInfo("groep", true, true), nullptr));
    EXPECT_STREQ(group->id, "groep_1");
}

// CreateSubIndexType and the kinds 0 and 12 all return null. A simple element reference keeps the
// name as its idref and starts with no target.
TEST_F(SessionTest, CreateKindsOutsideTheTableGiveNull) {
    EXPECT_EQ(Wrapper()->Create(CreateSubIndexType, CreateInfo(true), nullptr), nullptr);
    EXPECT_EQ(Wrapper()->Create(static_cast<CreateTypes>(0), CreateInfo(true), nullptr), nullptr);
    EXPECT_EQ(Wrapper()->Create(static_cast<CreateTypes>(12), CreateInfo(true), nullptr), nullptr);
    auto* ref = static_cast<simple_element_type_reference*>(Wrapper()->Create(
        CreateSimpleElementTypeReference, CreateInfo("x", true, false), nullptr));
    EXPECT_STREQ(ref->idref, "x");
    EXPECT_EQ(ref->target, nullptr);
}

// Only documents created with CreateInfo(true) are counted. nuvRemoveDocument unlinks d, but the
// count stays at 1. The loose document is freed by the test itself.
TEST_F(SessionTest, AttachedDocumentsStayOwnedAfterRemoval) {
    Session* w = Wrapper();
    auto* loose = static_cast<document*>(w->Create(CreateDocument, CreateInfo(false), nullptr));
    EXPECT_EQ(w->GetDocumentCount(), 0u);
    auto* d = static_cast<document*>(w->Create(CreateDocument, CreateInfo(true), nullptr));
    EXPECT_EQ(w->GetDocumentCount(), 1u);
    LinkAtHead(s->documents, d);
    nuvRemoveDocument(d);
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_EQ(w->GetDocumentCount(), 1u);
    detail::DeleteModelRecord(loose);
}

// The list's documents are appended after the existing entries, head first, so newer comes before
// older.
TEST_F(SessionTest, GetAllDocumentsAppendsNewestFirst) {
    document older, newer;
    LinkAtHead(s->documents, &older);
    LinkAtHead(s->documents, &newer);
    document a, b;
    std::vector<document*> out = {&a, &b};
    Wrapper()->GetAllDocuments(out);
    EXPECT_EQ(out, (std::vector<document*>{&a, &b, &newer, &older}));
    // Unlinks the stack records before they go out of scope.
    s->documents = nullptr;
}

// An argument of 0 links the new type at the head; the address of an existing record links the new
// one after it. A sub-index type gets a reference to the default group once CreateNewBaseIndexType
// has made that group. Base index types cannot be inserted: Insert returns 0 and the count is -1.
TEST_F(SessionTest, InsertLinksAtHeadOrAfterAndCounts) {
    Session* w = Wrapper();
    EXPECT_EQ(w->GetChildCount(CreateDocumentType), 0);
    auto* first = reinterpret_cast<document_type*>(w->Insert(CreateDocumentType, 0));
    auto* second = reinterpret_cast<document_type*>(w->Insert(CreateDocumentType, 0));
    EXPECT_EQ(s->documentTypes, second);  // head: last in file order
    auto* middle = reinterpret_cast<document_type*>(
        w->Insert(CreateDocumentType, reinterpret_cast<unsigned long>(second)));
    EXPECT_EQ(second->next, middle);
    EXPECT_EQ(middle->next, first);
    EXPECT_EQ(w->GetChildCount(CreateDocumentType), 3);
    EXPECT_EQ(first->complexElements, nullptr);  // no default group resolved yet

    w->CreateNewBaseIndexType();
    auto* sit = reinterpret_cast<sub_index_type*>(w->Insert(CreateSubIndexType, 0));
    EXPECT_EQ(s->subIndexTypes, sit);
    ASSERT_NE(sit->complexElements, nullptr);
    EXPECT_EQ(sit->complexElements->target, w->defaultIndexInfoType);
    EXPECT_STREQ(sit->complexElements->idref, "StandaardIndexInformatie");
    EXPECT_EQ(w->GetChildCount(CreateSubIndexType), 1);

    EXPECT_EQ(w->Insert(CreateBaseIndexType, 0), 0ul);
    EXPECT_EQ(w->GetChildCount(CreateBaseIndexType), -1);
}

// One base index type, one user-defined STRING type, two fields that both refer to STRING, and one
// default group referring to both fields. The base index type refers to that group.
TEST_F(SessionTest, DefaultSystematicsOfAnEmptySession) {
    Session* w = Wrapper();
    base_index_type* bit = w->CreateNewBaseIndexType();
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(s->baseIndexTypes, bit);
    EXPECT_EQ(bit->next, nullptr);
    EXPECT_STREQ(bit->id, "BIT_001_BasisIndexering");
    EXPECT_STREQ(bit->description, "Project");

    ASSERT_NE(s->userDefinedTypes, nullptr);
    EXPECT_STREQ(s->userDefinedTypes->id, "STRING");
    EXPECT_STREQ(s->userDefinedTypes->description, "Standaard String");
    EXPECT_EQ(s->userDefinedTypes->baseType, nullptr);

    simple_element_type* location = s->simpleElementTypes;
    ASSERT_NE(location, nullptr);
    simple_element_type* name = location->next;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->next, nullptr);
    EXPECT_STREQ(location->id, "serverLocatie");
    EXPECT_STREQ(name->id, "serverNaam");
    EXPECT_STREQ(name->description, "serverNaam");
    for (simple_element_type* f : {name, location}) {
        ASSERT_NE(f->userDefinedType, nullptr);
        EXPECT_STREQ(f->userDefinedType->idref, "STRING");
        EXPECT_EQ(f->userDefinedType->target, s->userDefinedTypes);
    }

    complex_element_type* group = s->complexElementTypes;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->next, nullptr);
    EXPECT_STREQ(group->id, "StandaardIndexInformatie");
    EXPECT_STREQ(group->description, "CE Basis indexering");
    ASSERT_NE(group->simpleElements, nullptr);
    EXPECT_EQ(group->simpleElements->target, location);  // head; "serverNaam" first in file
    ASSERT_NE(group->simpleElements->next, nullptr);
    EXPECT_EQ(group->simpleElements->next->target, name);
    EXPECT_STREQ(group->simpleElements->next->idref, "serverNaam");

    ASSERT_NE(bit->complexElements, nullptr);
    EXPECT_EQ(bit->complexElements->target, group);
    EXPECT_EQ(w->defaultIndexInfoType, group);
    // True when every default is found; it also sets defaultServerNameType, which
    // CreateNewBaseIndexType left unchecked here.
    EXPECT_TRUE(w->ResolveExistingDefaultTypes());
    EXPECT_EQ(w->defaultServerNameType, name);
}

// Ids are matched case by case, so "serverlocatie" does not count as the location field: the
// result is false and that default stays null. CreateDefaultSETData then refers only to the name
// field.
TEST_F(SessionTest, ResolveLeavesMissingDefaultsNull) {
    LinkAtHead(s->userDefinedTypes, NewModelRecord<user_defined_type>("STRING", "s"));
    simple_element_type* name = Field("serverNaam");
    Field("serverlocatie");  // case counts
    auto* group = NewModelRecord<complex_element_type>("StandaardIndexInformatie", "g");
    LinkAtHead(s->complexElementTypes, group);
    Session* w = Wrapper();
    EXPECT_FALSE(w->ResolveExistingDefaultTypes());
    EXPECT_EQ(w->defaultServerNameType, name);
    EXPECT_EQ(w->defaultServerLocationType, nullptr);
    EXPECT_EQ(w->defaultIndexInfoType, group);
    EXPECT_NE(w->defaultStringType, nullptr);
    simple_element_type_reference* refs = w->CreateDefaultSETData();
    ASSERT_NE(refs, nullptr);  // only the defaults that exist
    EXPECT_EQ(refs->target, name);
    EXPECT_EQ(refs->next, nullptr);
}

// There is one handle for each group and each field, including fields no group uses. Two groups
// share the handle of b. An unresolved reference adds no member, and GetCached of a reference
// gives its target's handle or null. DestroyCaches empties both caches.
TEST_F(SessionTest, ElementCacheSharesFieldWrappersAndSkipsUnresolvedReferences) {
    simple_element_type* a = Field("a");
    simple_element_type* b = Field("b");
    simple_element_type* loose = Field("loose");
    auto* g1 = NewModelRecord<complex_element_type>("g1", "g1");
    g1->simpleElements = NewModelRecord<simple_element_type_reference>("a", a);
    g1->simpleElements->next = NewModelRecord<simple_element_type_reference>("b", b);
    auto* g2 = NewModelRecord<complex_element_type>("g2", "g2");
    g2->simpleElements = NewModelRecord<simple_element_type_reference>("b", b);
    auto* unresolved = NewModelRecord<complex_element_type>("g3", "g3");
    unresolved->simpleElements = NewModelRecord<simple_element_type_reference>("x", nullptr);
    for (auto* g : {g1, g2, unresolved}) LinkAtHead(s->complexElementTypes, g);

    Session* w = Wrapper();
    w->InitElementCache();
    EXPECT_EQ(w->GetComplexElementCache().size(), 3u);
    EXPECT_EQ(w->GetSimpleElementCache().size(), 3u);
    ComplexElementType* h1 = w->GetCached(g1);
    ComplexElementType* h2 = w->GetCached(g2);
    ASSERT_TRUE(h1 && h2);
    EXPECT_EQ(h1->members,
              (std::vector<SimpleElementType*>{w->GetCached(a), w->GetCached(b)}));
    EXPECT_EQ(h2->members, (std::vector<SimpleElementType*>{w->GetCached(b)}));
    EXPECT_TRUE(h1->ordered.empty());
    EXPECT_TRUE(w->GetCached(unresolved)->members.empty());
    EXPECT_NE(w->GetCached(loose), nullptr);
    EXPECT_EQ(w->GetCached(g1->simpleElements), w->GetCached(a));
    EXPECT_EQ(w->GetCached(unresolved->simpleElements), nullptr);

    w->DestroyCaches();
    EXPECT_EQ(w->GetCached(g1), nullptr);
    EXPECT_TRUE(w->GetSimpleElementCache().empty());
}

TEST_F(SessionTest, IteratorsWalkTheListAndStopAtEnd) {
    Session* w = Wrapper();
    std::vector<complex_element_type*> made;
    for (const char* id : {"x", "y", "z"}) {
        // Inserting at the front mirrors linking at the head, so made lists the records head
        // first.
        made.insert(made.begin(), NewModelRecord<complex_element_type>(id, id));
        LinkAtHead(s->complexElementTypes, made.front());
    }
    std::vector<complex_element_type*> seen;
    for (auto it = w->beginCET(); !(it == w->endCET()); ++it) seen.push_back(*it);
    EXPECT_EQ(seen, made);

    auto it = w->beginCET();
    ++it;
    EXPECT_EQ(*it, made[1]);
    // Reset goes back to the head.
    it.Reset();
    EXPECT_EQ(*it, made[0]);
    EXPECT_TRUE(w->beginDoc() == w->endDoc());  // empty list
    // A wrapper with no session record yields empty ranges.
    Session none(nullptr);
    EXPECT_TRUE(none.beginSET() == none.endSET());
}

// Passing the same session keeps everything. A different session resets sessionState to 0 and
// drops the systematics file. The wrapper also converts to the session it wraps.
TEST_F(SessionTest, SetSessionSwitchesAndDropsTheSystematicsFile) {
    Session w(s);
    w.SetSchema7File(new Schema7File(), false);
    ASSERT_NE(w.GetSchema7File(), nullptr);
    w.SetSession(s);  // the same: nothing
    EXPECT_NE(w.GetSchema7File(), nullptr);
    w.sessionState = 5;
    session other;
    w.SetSession(&other);
    EXPECT_EQ(w.GetSession(), &other);
    EXPECT_EQ(static_cast<session*>(w), &other);
    EXPECT_EQ(w.sessionState, 0);
    EXPECT_EQ(w.GetSchema7File(), nullptr);
    w.SetSchema7File(new Schema7File(), false);
    w.SetSchema7File(new Schema7File(), true);  // deletes the one it drops
    EXPECT_NE(w.GetSchema7File(), nullptr);
    // Passing true frees the last file, so none is left behind when w is destroyed.
    w.SetSchema7File(nullptr, true);
}

}  // namespace

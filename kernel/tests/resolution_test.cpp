// Load-time resolution, the counters, generated ids and numbers, and the document folders.
#include "resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_records.h"
#include "numbering.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"

using namespace NUVKernel::detail;

namespace {

char* Text(const char* text) { return NUVKernel::Utils::CloneString(text); }

template <typename T>
T* Push(T*& head, T* node) {
    node->next = head;
    head = node;
    return node;
}

template <typename Ref>
Ref* NewRef(const char* idref) {
    auto* r = NewModelRecord<Ref>();
    r->next = nullptr;
    r->type = nullptr;
    r->idref = Text(idref);
    r->target = nullptr;
    return r;
}

class ResolutionTest : public ::testing::Test {
protected:
    void TearDown() override { SetNumberingMode(NumberingFlat); }

    // Folders and instances as the reader leaves them: the one read first at the tail.
    base_index* Folder(const char* id) {
        auto* f = Push(s.baseIndices, NewModelRecord<base_index>());
        f->id = Text(id);
        return f;
    }
    sub_index* SubFolder(const char* id) {
        auto* f = Push(s.subIndices, NewModelRecord<sub_index>());
        f->id = Text(id);
        return f;
    }
    document* Document(const char* id, const char* number = "") {
        auto* d = Push(s.documents, NewModelRecord<document>());
        d->id = Text(id);
        d->number = Text(number);
        return d;
    }
    complex_element* Instance(const char* id) {
        auto* e = Push(s.elementInstances, NewModelRecord<complex_element>());
        e->id = Text(id);
        return e;
    }

    session s;
};

TEST_F(ResolutionTest, SimpleElementIdsAndTheirReferencesEndInLowerCase) {
    auto* field = Push(s.simpleElementTypes, NewModelRecord<simple_element_type>("Naam", "Naam"));
    auto* group = Push(s.complexElementTypes, NewModelRecord<complex_element_type>("Info", "Info"));
    auto* exact =
        Push(group->simpleElements, NewModelRecord<simple_element_type_reference>("Naam", nullptr));
    auto* otherCase =
        Push(group->simpleElements, NewModelRecord<simple_element_type_reference>("naam", nullptr));
    auto* value = Push(s.userDefinedTypes, NewModelRecord<user_defined_type>("Tekst", "Tekst"));
    Push(field->userDefinedType, NewModelRecord<user_defined_type_reference>("Tekst", nullptr));

    resolveTypeReferences(&s);
    EXPECT_EQ(exact->target, field);
    EXPECT_EQ(otherCase->target, nullptr);
    EXPECT_STREQ(field->id, "naam");
    EXPECT_STREQ(exact->idref, "naam");
    EXPECT_STREQ(otherCase->idref, "naam");
    EXPECT_EQ(field->userDefinedType->target, value);
}

TEST_F(ResolutionTest, OnlyTheLettersAToZAreLowered) {
    auto* field = Push(s.simpleElementTypes, NewModelRecord<simple_element_type>("\xc9tat", "x"));
    auto* other = Push(s.simpleElementTypes, NewModelRecord<simple_element_type>("_Naam", "x"));
    resolveTypeReferences(&s);
    EXPECT_STREQ(field->id, "\xc9tat");
    EXPECT_STREQ(other->id, "_Naam");
}

TEST_F(ResolutionTest, TypeReferencesFindTheRecordDefinedFirstAmongEqualIds) {
    auto* definedFirst =
        Push(s.complexElementTypes, NewModelRecord<complex_element_type>("Info", "first"));
    Push(s.complexElementTypes, NewModelRecord<complex_element_type>("Info", "second"));
    auto* base = Push(s.baseIndexTypes, NewModelRecord<base_index_type>());
    auto* sub = Push(s.subIndexTypes, NewModelRecord<sub_index_type>());
    auto* doc = Push(s.documentTypes, NewModelRecord<document_type>());
    for (auto** list : {&base->complexElements, &sub->complexElements, &doc->complexElements}) {
        Push(*list, NewModelRecord<complex_element_type_reference>("Info", nullptr));
        Push(*list, NewModelRecord<complex_element_type_reference>("Missing", nullptr));
    }
    resolveTypeReferences(&s);
    for (auto* list : {base->complexElements, sub->complexElements, doc->complexElements}) {
        EXPECT_EQ(list->target, nullptr);
        EXPECT_EQ(list->next->target, definedFirst);
    }
}

TEST_F(ResolutionTest, DataReferencesFindTheRecordReadFirstAmongEqualIds) {
    complex_element* readFirst = Instance("UID_1");
    Instance("UID_1");
    base_index* root = Folder("UID_2");
    Folder("UID_2");
    base_index* child = Folder("UID_3");
    Push(child->parent, NewRef<base_index_reference>("UID_2"));
    Push(child->elementLinks, NewRef<complex_element_reference>("UID_1"));
    document* doc = Document("UID_4");
    Push(doc->baseIndex, NewRef<base_index_reference>("UID_9"));
    Push(doc->baseIndex, NewRef<base_index_reference>("UID_2"));

    resolveDataReferences(&s);
    EXPECT_EQ(child->parent->target, root);
    EXPECT_EQ(child->elementLinks->target, readFirst);
    ASSERT_NE(doc->baseIndex->next, nullptr);  // unresolved base-index references stay
    EXPECT_EQ(doc->baseIndex->target, root);
    EXPECT_EQ(doc->baseIndex->next->target, nullptr);
}

TEST_F(ResolutionTest, UnresolvedSubIndexReferencesOfADocumentAreRemovedWhereverTheyStand) {
    sub_index* a = SubFolder("UID_1");
    sub_index* b = SubFolder("UID_2");
    document* doc = Document("UID_3");
    for (const char* idref : {"UID_8", "UID_2", "UID_9", "UID_1", "UID_7"}) {
        Push(doc->subIndices, NewRef<sub_index_reference>(idref));
    }
    resolveDataReferences(&s);
    std::vector<sub_index*> targets;
    for (auto* r = doc->subIndices; r; r = r->next) targets.push_back(r->target);
    EXPECT_EQ(targets, (std::vector<sub_index*>{a, b}));
}

TEST_F(ResolutionTest, SubIndexWithAMissingFirstParentBecomesARoot) {
    sub_index* parent = SubFolder("UID_1");
    sub_index* orphan = SubFolder("UID_2");
    Push(orphan->parent, NewRef<sub_index_reference>("UID_9"));
    sub_index* child = SubFolder("UID_3");
    Push(child->parent, NewRef<sub_index_reference>("UID_8"));
    Push(child->parent, NewRef<sub_index_reference>("UID_1"));
    resolveDataReferences(&s);
    EXPECT_EQ(orphan->parent, nullptr);
    ASSERT_NE(child->parent, nullptr);
    EXPECT_EQ(child->parent->target, parent);
    ASSERT_NE(child->parent->next, nullptr);
    EXPECT_EQ(child->parent->next->target, nullptr);
}

struct CounterCase {
    NumberingMode mode;
    std::vector<const char*> ids;
    const char* nextId;
};

class UidCounterTest : public ResolutionTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(UidCounterTest, NextIdFollowsTheHighestIdOfTheCurrentForm) {
    const CounterCase& c = GetParam();
    SetNumberingMode(c.mode);
    int i = 0;
    for (const char* id : c.ids) {
        switch (i++ % 4) {
        case 0: Folder(id); break;
        case 1: Instance(id); break;
        case 2: Document(id); break;
        default: SubFolder(id); break;
        }
    }
    recoverUidCounter(&s);
    EXPECT_STREQ(MakeUid(&s), c.nextId);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UidCounterTest,
    ::testing::Values(
        CounterCase{NumberingDistributed, {"UID_00000007", "UID_00000041", "UID_00000012"},
                    "UID_00000042"},
        CounterCase{NumberingDistributed, {"UID_00041"}, "UID_00000001"},
        CounterCase{NumberingDistributed,
                    {"UID_0000004X", "UID_000000410", "uid_00000099", "UID_00000003 "},
                    "UID_00000001"},
        CounterCase{NumberingFlat, {"UID_00041", "UID_00000090", "UID_00002", "UID_12"},
                    "UID_00042"},
        CounterCase{NumberingFlat, {}, "UID_00001"}));

TEST_F(ResolutionTest, DocumentCounterFollowsTheHighestEightDigitNumber) {
    Document("UID_1", "00000005");
    Document("UID_2", "00000012");
    Document("UID_3", "1234567");
    Document("UID_4", "000000099");
    recoverDocumentCounter(&s);
    EXPECT_STREQ(MakeDocumentNumber(&s), "00000013");
    EXPECT_EQ(s.documentCounter, 13);
}

TEST_F(ResolutionTest, CountersOf1234567GiveTheirIdNumberAndFolder) {
    SetNumberingMode(NumberingDistributed);
    s.uidCounter = 1234566;
    s.documentCounter = 1234566;
    EXPECT_STREQ(MakeUid(&s), "UID_01234567");
    char* number = MakeDocumentNumber(&s);
    EXPECT_STREQ(number, "01234567");
    EXPECT_STREQ(MakeDocumentFolder(number), "doc\\01\\23\\45\\");
    EXPECT_STREQ(MakeDocumentFolder("12345678"), "doc\\12\\34\\56\\");
    EXPECT_EQ(StoredFilePath("/archief/", "doc\\01\\23\\45\\", number),
              "/archief/doc\\01\\23\\45\\01234567.nuv");

    SetNumberingMode(NumberingFlat);
    EXPECT_STREQ(MakeUid(&s), "UID_1234568");  // past the flat form's limit the digits grow
    EXPECT_STREQ(MakeDocumentFolder("12345678"), "doc\\00\\00\\00\\");
    EXPECT_EQ(MakeDocumentFolder("1"), MakeDocumentFolder("2"));  // one shared text
}

}  // namespace

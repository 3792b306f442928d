/*
 * Tests the kernel's flat accessor functions over the type model the fixture builds: four fields,
 * two groups and three document types, one of them inactive. The tests check counting and indexing
 * the fields reached from active document types, looking up document types by position, walking
 * from a type through its group and field references, null answers for unresolved references and
 * out-of-range indexes, the index-type getters, and the legacy tables. The counts and lookups read
 * the global session, so clearing it turns each count checked here to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements_fixture.h"
#include "nuvcore/nuv_element_lines.h"

namespace {

class TypeAccessTest : public ElementsFixture {
protected:
    // Creation order matters because the field list answers newest first and the document types
    // oldest first, as the tests below expect.
    void SetUp() override {
        ElementsFixture::SetUp();
        naam = Field("naam", "Naam");
        datum = Field("datum", "Datum");
        uit = Field("uit", "Alleen uitgeschakeld");
        // los belongs to no group made here, so it is never counted as in use; only the
        // reference-walk test puts it into a group.
        los = Field("los", "Door niemand gebruikt");
        kop = Group("kop", "Kop", {naam, datum});
        oud = Group("oud", "Oud", {uit});
        brief = DocType("brief", "Brief", {kop});
        // archief is the only inactive type, and uit is reachable only through it, so uit is left
        // out of the first count.
        archief = DocType("archief", "Archief", {oud}, /*active=*/false);
        nota = DocType("nota", "Nota", {kop});
    }

    // Collects the in-use fields through the count-then-index pair, so the result also shows their
    // order. Each call takes a fresh count, so it reflects the active flags at that moment.
    std::vector<simple_element_type*> InUse() {
        std::vector<simple_element_type*> used;
        int n = nuvGetNoSimpleElementsInDocuments();
        for (int i = 0; i < n; ++i) used.push_back(nuvGetSimpleElementInDocuments(i));
        return used;
    }

    simple_element_type *naam, *datum, *uit, *los;
    complex_element_type *kop, *oud;
    document_type *brief, *archief, *nota;
};

TEST_F(TypeAccessTest, FieldsInUseComeFromActiveDocumentTypesOnly) {
    // Counted from the head of the field list: newest first. A field used by two active
    // types counts once.
    EXPECT_EQ(InUse(), (std::vector<simple_element_type*>{datum, naam}));
    // Index 2 is one past the two counted fields; it and a negative index both answer null instead
    // of being read.
    EXPECT_EQ(nuvGetSimpleElementInDocuments(2), nullptr);
    EXPECT_EQ(nuvGetSimpleElementInDocuments(-1), nullptr);

    // Flipping the flags leaves only archief active, so the recount must drop naam and datum and
    // add uit rather than reuse the earlier result.
    archief->active = true;
    brief->active = false;
    nota->active = false;
    EXPECT_EQ(InUse(), (std::vector<simple_element_type*>{uit}));
    EXPECT_FALSE(naam->usedInDocuments);  // marks of the earlier count are cleared
    EXPECT_STREQ(nuvGetSimpleElementID(uit), "uit");
    EXPECT_STREQ(nuvGetSimpleElementDescription(uit), "Alleen uitgeschakeld");
}

TEST_F(TypeAccessTest, CountingFieldsWithoutASessionGivesZero) {
    // With the session cleared, each count and lookup checked here answers zero or null.
    NUVKernel::GlobalSession::Instance()->SetSession(nullptr, true);
    EXPECT_EQ(nuvGetNoSimpleElementsInDocuments(), 0);
    EXPECT_EQ(nuvGetSimpleElementInDocuments(0), nullptr);
    EXPECT_EQ(nuvGetNoDocumentTypes(), 0);
    EXPECT_EQ(nuvGetDocumentType(0), nullptr);
}

// Unlike the field list, document types are indexed in creation order, brief, archief, nota, and
// the inactive archief is still counted.
TEST_F(TypeAccessTest, DocumentTypesCountFromTheOldest) {
    ASSERT_EQ(nuvGetNoDocumentTypes(), 3);
    EXPECT_EQ(nuvGetDocumentType(0), brief);
    EXPECT_EQ(nuvGetDocumentType(1), archief);
    EXPECT_EQ(nuvGetDocumentType(2), nota);
    EXPECT_EQ(nuvGetDocumentType(3), nullptr);
    EXPECT_EQ(nuvGetDocumentType(-1), nullptr);
    EXPECT_STREQ(nuvGetDocumentTypeDescription(archief), "Archief");
}

TEST_F(TypeAccessTest, ReferenceGettersWalkFromTypeToFields) {
    complex_element_type* extra = Group("extra", "Extra", {los});
    // t holds two groups, so the walk runs from the type to kop, through kop's two field
    // references in group order, then on to extra.
    document_type* t = DocType("t", "T", {kop, extra});
    complex_element_type_reference* g = nuvGetDocumentTypeComplexElementType(t);
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(nuvGetComplexElementTypeID(g), "kop");
    EXPECT_STREQ(nuvGetComplexElementTypeDescription(g), "Kop");
    simple_element_type_reference* f = nuvGetComplexElementTypeSimpleElementType(g);
    EXPECT_STREQ(nuvGetSimpleElementTypeID(f), "naam");
    f = nuvGetSimpleElementTypeNext(f);
    EXPECT_STREQ(nuvGetSimpleElementTypeDescription(f), "Datum");
    EXPECT_EQ(nuvGetSimpleElementTypeNext(f), nullptr);

    g = nuvGetComplexElementTypeNext(g);
    EXPECT_STREQ(nuvGetComplexElementTypeID(g), "extra");
    EXPECT_EQ(nuvGetComplexElementTypeNext(g), nullptr);

    // A default-constructed document type has no groups, so its first group reference is null.
    document_type bare;
    EXPECT_EQ(nuvGetDocumentTypeComplexElementType(&bare), nullptr);
}

TEST_F(TypeAccessTest, UnresolvedReferencesGiveNull) {
    // A reference with a null target answers null for its id, its description and its first field,
    // not its idref text.
    complex_element_type_reference group("onbekend", nullptr);
    simple_element_type_reference field("onbekend", nullptr);
    EXPECT_EQ(nuvGetComplexElementTypeID(&group), nullptr);
    EXPECT_EQ(nuvGetComplexElementTypeDescription(&group), nullptr);
    EXPECT_EQ(nuvGetComplexElementTypeSimpleElementType(&group), nullptr);
    EXPECT_EQ(nuvGetSimpleElementTypeID(&field), nullptr);
    EXPECT_EQ(nuvGetSimpleElementTypeDescription(&field), nullptr);
}

TEST_F(TypeAccessTest, IndexTypeGettersTakeBothKinds) {
    base_index_type* older = BaseIndexType("B0", "Ouder", {});
    // Two base index types exist, and the getter answers the one made last. older has no groups,
    // so its group getter answers null.
    base_index_type* project = BaseIndexType("Project", "Projectindex", {kop});
    sub_index_type* sub = SubIndexType("S1", "Onderwerp", {oud});
    EXPECT_EQ(nuvGetBaseIndexType(), project);  // the head, not the oldest
    EXPECT_NE(nuvGetBaseIndexType(), older);
    EXPECT_STREQ(nuvGetIndexTypeDescription(project), "Projectindex");
    // The description and group getters accept a sub index type as well as a base one.
    EXPECT_STREQ(nuvGetIndexTypeDescription(sub), "Onderwerp");
    EXPECT_STREQ(nuvGetComplexElementTypeID(nuvGetIndexTypeComplexElementType(project)), "kop");
    EXPECT_STREQ(nuvGetComplexElementTypeID(nuvGetIndexTypeComplexElementType(sub)), "oud");
    EXPECT_EQ(nuvGetIndexTypeComplexElementType(older), nullptr);
}

TEST_F(TypeAccessTest, LegacyTablesGiveEmptyTextsAndZero) {
    char buffer[kLegacyTextSize];
    // The buffer and the number are preset to non-empty values, so the checks show that the call
    // writes them rather than leaving them alone.
    buffer[0] = 'x';
    EXPECT_EQ(nuvGetDoc(3, buffer), 0);
    EXPECT_STREQ(buffer, "");
    int number = 7;
    buffer[0] = 'x';
    EXPECT_EQ(nuvGetItem(3, 2, &number, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(number, 0);
    // Rows and columns outside the tables are not read.
    buffer[0] = 'x';
    number = 7;
    // kLegacyRows and kLegacyColumns are one past the last row and column; such a call still
    // clears its outputs and answers 0.
    EXPECT_EQ(nuvGetDoc(kLegacyRows, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(nuvGetItem(0, kLegacyColumns, &number, buffer), 0);
    EXPECT_EQ(number, 0);
}

}  // namespace

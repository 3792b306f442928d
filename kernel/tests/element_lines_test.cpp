/*
 * Tests the line-numbered view of a document's group instances. Each instance gives a header line
 * and then one line per value, and reads and writes address a line by its index across the whole
 * document. Header writes and out-of-range indices leave the values alone. The second fixture
 * builds a header table for several documents with start, add and finish calls, in that order,
 * then reads header lines and per-document cells from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "elements_fixture.h"
#include "nuvcore/nuv_element_lines.h"

namespace {

// A document of a type with groups A (a1, a2) and B (b1): lines 0 A, 1 a1, 2 a2, 3 B, 4 b1.
class ElementLinesTest : public ElementsFixture {
protected:
    void SetUp() override {
        ElementsFixture::SetUp();
        a1 = Field("a1", "Veld a1");
        a2 = Field("a2", "Veld a2");
        b1 = Field("b1", "Veld b1");
        A = Group("A", "Groep A", {a1, a2});
        B = Group("B", "Groep B", {b1});
        type = DocType("T", "Type T", {A, B});
        // Doc fills instances in the listed order, which gives the five lines described above the
        // class.
        doc = Doc(type, {{A, {"va1", "va2"}}, {B, {"vb1"}}});
    }

    struct Line {
        bool isValue;
        std::string text;
        std::string value;
        simple_element_type* simpleType;
    };

    Line Read(document* d, int n) {
        // The outputs are preset, so a test can tell which of them the call leaves unwritten. Null
        // texts read back as "(null)".
        simple_element_type* simpleType = sentinelType;
        char* text = nullptr;
        char* value = nullptr;
        bool isValue = true;
        nuvGetDocumentElementLine(d, &simpleType, n, &text, &isValue, &value);
        return {isValue, text ? text : "(null)", value ? value : "(null)", simpleType};
    }

    std::string ValueOf(int n) { return Read(doc, n).value; }

    // This object's address is only a marker that shows simpleType was not written.
    simple_element_type sentinelObject;
    simple_element_type* sentinelType = &sentinelObject;
    simple_element_type *a1, *a2, *b1;
    complex_element_type *A, *B;
    document_type* type;
    document* doc;
};

TEST_F(ElementLinesTest, NumbersHeaderAndValueLinesOverTheWholeDocument) {
    // Five lines: two group headers plus three values.
    ASSERT_EQ(nuvGetDocumentNoElementLines(doc), 5);
    // A header line sets only text and is-value; the value stays "ERROR".
    const Line expected[] = {
        {false, "Groep A", "ERROR", sentinelType}, {true, "Veld a1", "va1", a1},
        {true, "Veld a2", "va2", a2},              {false, "Groep B", "ERROR", sentinelType},
        {true, "Veld b1", "vb1", b1},
    };
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        Line got = Read(doc, n);
        EXPECT_EQ(got.isValue, expected[n].isValue);
        EXPECT_EQ(got.text, expected[n].text);
        EXPECT_EQ(got.value, expected[n].value);
        EXPECT_EQ(got.simpleType, expected[n].simpleType);
    }
}

TEST_F(ElementLinesTest, MissingLinesReadAsError) {
    // 5 is one past the last line, and 6 and -1 are further out. Each gives ERROR texts, is-value
    // false and an untouched simpleType.
    for (int n : {5, 6, -1}) {
        SCOPED_TRACE(n);
        Line got = Read(doc, n);
        EXPECT_FALSE(got.isValue);
        EXPECT_EQ(got.text, "ERROR");
        EXPECT_EQ(got.value, "ERROR");
        EXPECT_EQ(got.simpleType, sentinelType);
    }
    // A default document with no group links has no lines.
    document empty;
    EXPECT_EQ(nuvGetDocumentNoElementLines(&empty), 0);
    EXPECT_EQ(Read(&empty, 0).text, "ERROR");
}

TEST_F(ElementLinesTest, SettingAValueLineStoresASanitisedCopy) {
    // The angle brackets are stored as dashes.
    char input[] = "x<y>";
    nuvSetDocumentElementLine(doc, 2, input);
    // Changing the caller's buffer afterwards must not show in the stored value, so a copy was
    // kept.
    input[0] = 'z';
    EXPECT_EQ(ValueOf(2), "x-y-");
    // A null text is stored as the empty text.
    nuvSetDocumentElementLine(doc, 4, nullptr);
    EXPECT_EQ(ValueOf(4), "");
    EXPECT_EQ(ValueOf(1), "va1");
}

TEST_F(ElementLinesTest, SettingAHeaderOrMissingLineChangesNothing) {
    for (int n : {0, 3, 5, -1}) nuvSetDocumentElementLine(doc, n, "nieuw");
    EXPECT_EQ(ValueOf(1), "va1");
    EXPECT_EQ(ValueOf(2), "va2");
    EXPECT_EQ(ValueOf(4), "vb1");
    EXPECT_EQ(Read(doc, 0).text, "Groep A");
}

TEST_F(ElementLinesTest, SimpleElementGivesTheFirstValueOfThatField) {
    // A second instance of A later in the document does not win over the first.
    document* twice = Doc(type, {{B, {"vb1"}}, {A, {"eerste", "x"}}, {A, {"tweede", "y"}}});
    // The first A in link order gives the value.
    EXPECT_STREQ(nuvGetDocumentSimpleElement(twice, a1), "eerste");
    EXPECT_STREQ(nuvGetDocumentSimpleElement(doc, b1), "vb1");
    simple_element_type* unused = Field("c1", "Veld c1");
    // A field in none of the document's groups gives the empty text.
    EXPECT_STREQ(nuvGetDocumentSimpleElement(doc, unused), "");
}

// A second document type shares group A and adds group C; group D is used by no document.
class MultiDocumentTest : public ElementLinesTest {
protected:
    void SetUp() override {
        ElementLinesTest::SetUp();
        c1 = Field("c1", "Veld c1");
        C = Group("C", "Groep C", {c1});
        D = Group("D", "Groep D", {});
        // Type U shares group A and adds C. D has no fields and no document uses it.
        other = Doc(DocType("U", "Type U", {A, C}), {{A, {"wa1", "wa2"}}, {C, {"wc1"}}});
    }

    // Runs start, one add per document and finish, and returns the line count that finish gives.
    int Build(std::initializer_list<document*> docs) {
        nuvStartInitGetDocumentsNoElementLines();
        for (document* d : docs) nuvAddDocumentGetDocumentsNoElementLines(d);
        return nuvFinishInitGetDocumentsNoElementLines();
    }

    struct HeaderLine {
        bool isValue;
        std::string text;
        complex_element_type* group;
        simple_element_type* field;
    };

    HeaderLine Header(int n) {
        complex_element_type* group = nullptr;
        simple_element_type* field = nullptr;
        char* text = nullptr;
        bool isValue = true;
        nuvGetMultipleDocumentsHeaderElementLine(&group, &field, n, &text, &isValue);
        return {isValue, text ? text : "(null)", group, field};
    }

    simple_element_type* c1;
    complex_element_type *C, *D;
    document* other;
};

TEST_F(MultiDocumentTest, SharedGroupGivesOneHeaderBlock) {
    // A (3 lines) + B (2) + C (2); group order is the session list, newest first: C, B, A.
    ASSERT_EQ(Build({doc, other}), 7);
    const HeaderLine expected[] = {
        {false, "Groep C", C, nullptr}, {true, "Veld c1", C, c1},       {false, "Groep B", B, nullptr},
        {true, "Veld b1", B, b1},       {false, "Groep A", A, nullptr}, {true, "Veld a1", A, a1},
        {true, "Veld a2", A, a2},
    };
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        HeaderLine got = Header(n);
        EXPECT_EQ(got.isValue, expected[n].isValue);
        EXPECT_EQ(got.text, expected[n].text);
        EXPECT_EQ(got.group, expected[n].group);
        EXPECT_EQ(got.field, expected[n].field);
    }
    // 7 is one past the last line, and -1 lies before the first.
    for (int n : {7, -1}) {
        HeaderLine got = Header(n);
        EXPECT_EQ(got.text, "ERROR");
        EXPECT_FALSE(got.isValue);
    }
}

TEST_F(MultiDocumentTest, StartClearsTheMarksOfAnEarlierTable) {
    Build({doc, other});
    // The second build sees only other, so C (2) and A (3) give 5. B is gone, which shows start
    // cleared the earlier marks.
    EXPECT_EQ(Build({other}), 5);
    EXPECT_EQ(Header(0).text, "Groep C");
    EXPECT_EQ(Header(2).text, "Groep A");
    // With no documents added, the table has no lines.
    EXPECT_EQ(Build({}), 0);
}

TEST_F(MultiDocumentTest, AllDocumentsHeaderCoversEveryGroup) {
    complex_element_type* group = nullptr;
    simple_element_type* field = nullptr;
    char* text = nullptr;
    bool isValue = true;
    ASSERT_TRUE(nuvGetAllDocumentsHeaderElementLine(&group, &field, 0, &text, &isValue));
    // The all-documents table starts with D, the newest group, although no document uses it.
    EXPECT_STREQ(text, "Groep D");  // unmarked groups count too
    EXPECT_FALSE(isValue);
    // D (1) + C (2) + B (2) + A (3) = 8 lines.
    ASSERT_TRUE(nuvGetAllDocumentsHeaderElementLine(&group, &field, 7, &text, &isValue));
    EXPECT_STREQ(text, "Veld a2");
    EXPECT_EQ(group, A);
    EXPECT_EQ(field, a2);
    // Index 8 is past the end, so the call returns false and gives ERROR.
    EXPECT_FALSE(nuvGetAllDocumentsHeaderElementLine(&group, &field, 8, &text, &isValue));
    EXPECT_STREQ(text, "ERROR");
}

TEST_F(MultiDocumentTest, CellsHoldTheDocumentsValueOrKeepTheCallersText) {
    struct Case {
        document* d;
        complex_element_type* group;
        simple_element_type* field;
        const char* expected;
    } cases[] = {
        {doc, A, a2, "va2"},
        {other, A, a2, "wa2"},
        {other, C, c1, "wc1"},
        {doc, C, c1, "leeg"},   // no instance of C
        {doc, A, b1, "leeg"},   // A has no field b1
        {doc, B, b1, "vb1"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh writable buffer. When a cell has no value, value still points at
        // it afterwards.
        char empty[] = "leeg";
        char* value = empty;
        nuvGetMultipleDocumentsDocumentElementLine(c.d, c.group, c.field, &value);
        EXPECT_STREQ(value, c.expected);
    }
}

}  // namespace

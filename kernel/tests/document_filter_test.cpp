#include "document_filter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model_records.h"
#include "nuvcore/utils.h"

using NUVKernel::detail::NewModelRecord;

namespace {

using NUVKernel::Utils;
using NUVKernel::detail::MatchWildcard;
using NUVKernel::detail::PassesDocumentFilter;

TEST(MatchWildcardTest, Table) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"*.pdf", "a.pdf", true},
        {"*.pdf", "a.pdf.bak", false},
        {"*.pdf", "pdf", false},         // shorter than the rest
        {"*.pdf", ".pdf", true},
        {"rap*", "rapport", true},
        {"rap*", "Rapport", false},      // case counts
        {"rap*", "ra", false},
        {"port", "rapport", true},
        {"port", "Port", false},
        {"", "alles", true},
        {"", "", true},
        {"*", "alles", true},
        {"*", "", true},
        {"**", "a*", true},              // the rest after the first '*' is literal
        {"**", "ab", false},
        {"a*b", "xa*by", true},          // an inner '*' is literal
        {"a*b", "aXb", false},
        {"*a*", "xa*", true},            // leading '*' wins: ends with "a*"
        {"*a*", "xab", false},
        {"pdf", nullptr, false},
        {nullptr, "x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.match)
            << (c.pattern ? c.pattern : "<null>") << " / " << (c.text ? c.text : "<null>");
    }
}

class DocumentFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = NewModelRecord<session>();
        title = Field("titel", "Titel");
        author = Field("auteur", "Auteur");
        group = NewModelRecord<complex_element_type>("g", "g");
        group->simpleElements = NewModelRecord<simple_element_type_reference>("titel", title);
        group->simpleElements->next =
            NewModelRecord<simple_element_type_reference>("auteur", author);
    }
    void TearDown() override { NUVKernel::detail::DeleteModelRecord(s); }

    static char* Text(const char* text) { return text ? Utils::CloneString(text) : nullptr; }
    static simple_element_type* Field(const char* id, const char* description) {
        return NewModelRecord<simple_element_type>(id, description);
    }
    // A document with one instance of the group per list of values (null: absent value).
    document* Doc(const char* fileName, std::initializer_list<std::vector<const char*>> instances) {
        auto* d = NewModelRecord<document>();
        d->fileName = Text(fileName);
        complex_element_reference** link = &d->elementLinks;
        for (const auto& values : instances) {
            auto* instance = NewModelRecord<complex_element>(nullptr, group, nullptr, nullptr, 0);
            simple_element** v = &instance->values;
            for (const char* value : values) {
                *v = NewModelRecord<simple_element>(nullptr, Text(value), false);
                v = &(*v)->next;
            }
            *link = NewModelRecord<complex_element_reference>(nullptr, group, nullptr, instance);
            link = &(*link)->next;
        }
        return d;
    }

    session* s = nullptr;
    simple_element_type* title = nullptr;
    simple_element_type* author = nullptr;
    complex_element_type* group = nullptr;
};

TEST_F(DocumentFilterTest, FileNameTestAndSlotsKind) {
    document* named = Doc("a.pdf", {});
    document* empty = Doc("", {});
    document* absent = Doc(nullptr, {});
    for (document* d : {named, empty, absent}) EXPECT_TRUE(PassesDocumentFilter(s, d));

    s->filterKind = FilterFoldersWithSlots;
    EXPECT_FALSE(PassesDocumentFilter(s, named));
    EXPECT_TRUE(PassesDocumentFilter(s, empty));
    EXPECT_TRUE(PassesDocumentFilter(s, absent));

    s->filterKind = 301;
    s->fileNameFilter = Text("*.pdf");
    EXPECT_TRUE(PassesDocumentFilter(s, named));
    EXPECT_FALSE(PassesDocumentFilter(s, absent));  // absent name is the empty text
    s->fileNameFilter = Text("");
    EXPECT_TRUE(PassesDocumentFilter(s, absent));
    EXPECT_FALSE(PassesDocumentFilter(s, nullptr));
}

TEST_F(DocumentFilterTest, MetaDataTestWithAndWithoutFieldName) {
    document* d = Doc("a.txt", {{"Jaarverslag", "Jansen"}, {"Notulen", nullptr}});
    document* bare = Doc("b.txt", {});
    struct Case {
        const char* filter;
        const char* name;
        bool passes;
    };
    const Case cases[] = {
        {"Jansen", nullptr, true},      // any value of any instance
        {"Notulen", nullptr, true},     // second instance
        {"Pietersen", nullptr, false},
        {"Jansen", "Titel", false},     // only the titles are tested
        {"Jansen", "Auteur", true},
        {"Jaar*", "Titel", true},
        {"Jansen", "Onbekend", false},  // no field has this description
        {"Jansen", "auteur", false},    // exact bytes
        {"", "Auteur", true},           // the absent value is the empty text
    };
    for (const Case& c : cases) {
        s->metaDataFilter = Text(c.filter);
        s->metaDataFilterName = Text(c.name);
        EXPECT_EQ(PassesDocumentFilter(s, d), c.passes)
            << c.filter << " / " << (c.name ? c.name : "<no name>");
        EXPECT_FALSE(PassesDocumentFilter(s, bare)) << "no values never match";
    }
}

TEST_F(DocumentFilterTest, ValuesArePairedWithFieldsUntilEitherRunsOut) {
    document* extra = Doc(nullptr, {{"t", "a", "overtollig"}});
    document* shortValues = Doc(nullptr, {{"alleen titel"}});
    s->metaDataFilter = Text("overtollig");
    EXPECT_FALSE(PassesDocumentFilter(s, extra));  // the third value has no field
    s->metaDataFilter = Text("titel");
    EXPECT_TRUE(PassesDocumentFilter(s, shortValues));
    s->metaDataFilterName = Text("Auteur");
    EXPECT_FALSE(PassesDocumentFilter(s, shortValues));
}

TEST_F(DocumentFilterTest, BothTestsMustPass) {
    document* slot = Doc(nullptr, {{"Jaarverslag", "Jansen"}});
    document* file = Doc("c.doc", {{"Jaarverslag", "Jansen"}});
    s->filterKind = FilterFoldersWithSlots;
    s->metaDataFilter = Text("Jansen");
    EXPECT_TRUE(PassesDocumentFilter(s, slot));
    EXPECT_FALSE(PassesDocumentFilter(s, file));
    s->metaDataFilter = Text("Pietersen");
    EXPECT_FALSE(PassesDocumentFilter(s, slot));
}

}  // namespace

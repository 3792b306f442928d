/*
 * Tests the plain model records on their own, with no session loaded: the defaults a fresh record
 * carries, which texts copies share, the XML labels of the type records, the type-reference
 * constructor and `Swap` on the doubly linked folder lists. The swap tests build a five-folder
 * list that `SetUp` relinks before every case, so each exchange starts from ABCDE. `Order` then
 * walks the list forward and checks each back link as it goes.
 */
#include "nuvcore/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nuvcore/utils.h"

namespace {

using NUVKernel::Utils;

// Every date field is compared by pointer: each must hold the single text `Utils::Today` returns.
// The two state fields likewise share one pointer.
TEST(ModelDefaultsTest, NewRecordsShareTodayAndCarryTheDefaults) {
    document d;
    base_index folder;
    document_type type;
    user_defined_type value("STRING", "Standaard String");
    for (char* date : {d.startDate, d.endDate, d.dateLamu, folder.startDate, type.dateLamu,
                       value.endDate}) {
        EXPECT_EQ(date, Utils::Today());  // the one shared text, not a copy
    }
    EXPECT_STREQ(d.state, "active");
    EXPECT_STREQ(d.userLamu, "user");
    EXPECT_EQ(folder.state, type.state);
    EXPECT_EQ(d.uniqueId, nullptr);
    EXPECT_EQ(d.newer, nullptr);
    EXPECT_FALSE(type.active);
    EXPECT_EQ(type.matchCount, 0);
    EXPECT_STREQ(value.id, "STRING");
    EXPECT_STREQ(value.description, "Standaard String");
    EXPECT_EQ(value.baseType, nullptr);
}

TEST(ModelDefaultsTest, EmptySessionHasNoListsAndEmptyTexts) {
    // A fresh session has no lists, empty texts and filter kind 0.
    auto s = std::make_unique<session>();
    EXPECT_FALSE(s->loaded);
    EXPECT_FALSE(s->history);
    EXPECT_STREQ(s->projectRoot, "");
    EXPECT_STREQ(s->projectInfo[2], "");
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_EQ(s->subIndices, nullptr);
    EXPECT_EQ(s->filterKind, 0);
}

TEST(ModelTest, LabelsNameTheXmlElements) {
    EXPECT_STREQ(base_index_type().Label(), "BaseIndexType");
    EXPECT_STREQ(sub_index_type().Label(), "SubIndexType");
    EXPECT_STREQ(document_type().Label(), "DocumentType");
    EXPECT_STREQ(complex_element_type_reference().Label(), "ComplexElementTypeRef");
    EXPECT_STREQ(simple_element_type_reference().Label(), "SimpleElementTypeRef");
    EXPECT_STREQ(user_defined_type_reference().Label(), "UserDefinedTypeRef");
}

// Assignment copies only the name pointer, so giving b a new name leaves a's text alone.
// `extraTexts` is a vector and is copied in full.
TEST(ModelTest, CopiesShareTextsAndDocumentTypeCopiesItsExtraTexts) {
    base_index a;
    a.name = Utils::CloneString("Archief");
    base_index b;
    b = a;
    EXPECT_EQ(b.name, a.name);
    b.name = Utils::CloneString("Ander");
    EXPECT_STREQ(a.name, "Archief");

    document_type t;
    t.extraTexts.push_back("x");
    document_type copy(t);
    copy.extraTexts.push_back("y");
    EXPECT_EQ(t.extraTexts.size(), 1u);
    EXPECT_EQ(copy.extraTexts.size(), 2u);
}

// Changing the source string after construction must not change `idref`.
TEST(ModelTest, TypeReferenceConstructorCopiesTheIdref) {
    simple_element_type field("f", "F");
    std::string id = "f";
    simple_element_type_reference r(id, &field);
    id[0] = 'g';
    EXPECT_STREQ(r.idref, "f");
    EXPECT_EQ(r.target, &field);
    EXPECT_EQ(r.next, nullptr);
    simple_element_type_reference empty;
    EXPECT_EQ(empty.idref, nullptr);
    EXPECT_EQ(empty.target, nullptr);
}

// A list of five folders linked both ways, head first: f[0] .. f[4].
class FolderSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            // Single-letter names make `Order` return a five-letter string such as "ABCDE".
            folders[i].name = Utils::CloneString(std::string(1, static_cast<char>('A' + i)));
        }
        for (int i = 0; i < 5; ++i) {
            folders[i].next = i + 1 < 5 ? &folders[i + 1] : nullptr;
            folders[i].prev = i > 0 ? &folders[i - 1] : nullptr;
        }
        s = std::make_unique<session>();
        s->baseIndices = &folders[0];
    }
    // The names head first, checking the back links on the way.
    std::string Order() const {
        std::string names;
        base_index* before = nullptr;
        for (base_index* f = s->baseIndices; f; f = f->next) {
            EXPECT_EQ(f->prev, before) << "back link of " << f->name;
            names += f->name;
            before = f;
            // Stops once more than five names are read, so a swap that leaves a cycle fails the
            // test instead of looping.
            if (names.size() > 5) break;
        }
        return names;
    }
    base_index folders[5];
    std::unique_ptr<session> s;
};

TEST_F(FolderSwapTest, ExchangesPlacesInEveryArrangement) {
    struct Case { int a, b; const char* order; };
    const Case cases[] = {
        {0, 1, "BACDE"},  // first two: the second becomes the head
        {1, 0, "BACDE"},  // neighbours, other order
        {3, 4, "ABCED"},  // last two
        {4, 3, "ABCED"},
        {0, 4, "EBCDA"},  // both ends
        {1, 3, "ADCBE"},  // distant
        {2, 2, "ABCDE"},  // itself
    };
    for (const Case& c : cases) {
        // Rerunning SetUp relinks the folders and makes a fresh session for each case. Swaps
        // involving folders[0] must also move the head.
        SetUp();
        folders[c.a].Swap(&folders[c.b], s.get());
        EXPECT_EQ(Order(), c.order) << c.a << "<->" << c.b;
    }
}

TEST_F(FolderSwapTest, NullOtherChangesNothing) {
    folders[0].Swap(nullptr, s.get());
    EXPECT_EQ(s->baseIndices, &folders[0]);
    EXPECT_EQ(Order(), "ABCDE");
}

// For sub indices, `Swap` must move `s->subIndices` rather than the base index head.
TEST(SubIndexSwapTest, UsesTheSubIndexHead) {
    sub_index a, b;
    a.next = &b;
    b.prev = &a;
    auto s = std::make_unique<session>();
    s->subIndices = &a;
    a.Swap(&b, s.get());
    EXPECT_EQ(s->subIndices, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.prev, &b);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(b.prev, nullptr);
}

}  // namespace

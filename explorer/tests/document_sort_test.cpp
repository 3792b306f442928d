/*
 * Checks the comparers the document list sorts its columns with, by text, number and date, and
 * which of them a column caption picks. Each case gives the expected sign for one order of its
 * pair, and ExpectOrder also checks the swapped pair for the opposite sign.
 */
#include "panes/document_list/document_list_sort.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* a;
    const char* b;
    int expected;  // the sign
};

// Maps a comparer's result of any size to -1, 0 or 1, so SignOf(-7) is -1 and only the order
// counts.
int SignOf(int n) { return (n > 0) - (n < 0); }

void ExpectOrder(int (*compare)(const std::string&, const std::string&), const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(SignOf(compare(c.a, c.b)), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
        // Swapping the arguments must flip the sign, and a tie stays 0 both ways.
        EXPECT_EQ(SignOf(compare(c.b, c.a)), -c.expected) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(DocumentSortTest, TextsCompareAsUnsignedBytes) {
    ExpectOrder(CompareAsText, {{"abc", "abd", -1},
                                {"ab", "abc", -1},
                                {"Zeta", "alpha", -1},  // case counts
                                {"z", "\xc3\xa9", -1},  // bytes above 127 come last
                                {"", "a", -1},
                                {"gelijk", "gelijk", 0}});
}

// Each character adds its code minus that of '0' to ten times the value so far, so 'a', code 97,
// adds 49.
TEST(DocumentSortTest, NumbersCompareByTheirValue) {
    ExpectOrder(CompareAsNumber, {{"9", "10", -1},
                                  {"10", "100", -1},
                                  {"007", "7", 0},
                                  {"", "0", 0},
                                  // every character counts as a digit: "1a" is 1 * 10 + 49
                                  {"1a", "59", 0},
                                  // 4294967296 wraps to 0, 2147483648 to the lowest value
                                  {"4294967296", "1", -1},
                                  {"2147483648", "0", -1}});
}

// A string too short to hold a date, such as kort, sorts before a full date, while the empty
// string sorts after one.
TEST(DocumentSortTest, DatesCompareByYearMonthDayThenTime) {
    ExpectOrder(CompareAsDate, {{"Sun Dec 01 10:00:00 2013", "Sat Feb 01 10:00:00 2014", -1},
                                {"Sat Feb 01 10:00:00 2014", "Sat Mar 01 09:00:00 2014", -1},
                                {"Tue Feb 03 23:00:00 2014", "Mon Feb 04 01:00:00 2014", -1},
                                {"Mon Feb 03 10:00:00 2014", "Mon Feb 03 10:00:01 2014", -1},
                                {"Mon Feb 03 10:00:00 2014", "", -1},
                                {"", "", 0},
                                // a month the table does not know counts as 0
                                {"Mon feb 03 10:00:00 2014", "Mon Jan 03 10:00:00 2014", -1},
                                // the weekday plays no part
                                {"Mon Feb 03 10:00:00 2014", "Sun Feb 03 10:00:00 2014", 0},
                                {"kort", "Mon Feb 03 10:00:00 2014", -1}});
}

TEST(DocumentSortTest, OrderFollowsTheCaption) {
    EXPECT_EQ(SortOrderOfColumn("Bestandsgrootte"), SortOrder::Number);
    EXPECT_EQ(SortOrderOfColumn("Datum creatie"), SortOrder::Date);
    EXPECT_EQ(SortOrderOfColumn("Datum laatste aanpassing"), SortOrder::Date);
    // Only the size caption and the two date captions pick another order; the plain caption Datum
    // is text, so the whole caption must match.
    for (const char* caption : {"Document ID", "Versie", "Bestandsnaam", "Bestandstype", "Datum"}) {
        EXPECT_EQ(SortOrderOfColumn(caption), SortOrder::Text) << caption;
    }
}

}  // namespace

/*
 * Table-driven test of SplitString. Each case gives the text, the delimiters, the two flags and
 * the pieces expected. The case comments cover both ways of cutting, and the edge cases: empty
 * text, delimiters at the ends, runs of delimiters, pieces of blanks only, and an empty delimiter
 * string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/merging/split_string.h"

namespace {

using Pieces = std::vector<std::string>;

// A single row of the table, passed to SplitString as it stands.
struct SplitCase {
    const char* text;
    const char* delimiters;
    // Picks between the two modes the case comments describe: any single character breaks, or the
    // whole delimiter string breaks.
    bool any;
    bool dropBlanks;
    Pieces pieces;
};

TEST(SplitString, CutsAsTheImportReadsLinesAndColumns) {
    const SplitCase cases[] = {
        // Lines: any of "\n\r", a run of them is one break.
        {"a\nb", "\n\r", true, true, {"a", "b"}},
        {"a\r\n\r\nb\rc", "\n\r", true, true, {"a", "b", "c"}},
        {"a\n\n", "\n\r", true, true, {"a"}},
        {"\na", "\n\r", true, true, {"", "a"}},
        {"", "\n\r", true, true, {""}},
        {"\n", "\n\r", true, true, {""}},
        {"a\n   \nb", "\n\r", true, true, {"a", "", "b"}},
        {" a \n b ", "\n\r", true, true, {" a", "b "}},
        // Columns: the whole delimiter, every one separates two pieces.
        {"ADD,A,B", ",", false, true, {"ADD", "A", "B"}},
        {"ADD , A , B", ",", false, true, {"ADD", "A", "B"}},
        {"ADD, ,B", ",", false, true, {"ADD", "", "B"}},
        {"ADD,A,", ",", false, true, {"ADD", "A", ""}},
        {",A", ",", false, true, {"", "A"}},
        {"A,,", ",", false, true, {"A", "", ""}},
        {"A, ", ",", false, true, {"A", " "}},
        {"a--b--", "--", false, true, {"a", "b", ""}},
        // Without dropping blanks every blank stays.
        {"a ,b", ",", false, false, {"a ", "b"}},
        {" a\n b", "\n\r", true, false, {" a", " b"}},
        // No delimiter to look for.
        {"a,b", "", false, true, {"a,b"}},
    };
    for (const SplitCase& c : cases) {
        // A fresh vector for each case, so pieces from an earlier case cannot carry over into this
        // comparison.
        Pieces pieces;
        SplitString(pieces, c.text, c.delimiters, c.any, c.dropBlanks);
        // The table has no case labels, so the message names the text and delimiters of the
        // failing case.
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << "\" at \"" << c.delimiters << '"';
    }
}

}  // namespace

// Where the last whole entry of a conversions record ends.
#include "operations/stored_files/conversions_record_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Shape = ConversionsRecordTail::Shape;

// One whole entry of 97 bytes, made of four lines, each ended by a line feed.
const std::string kEntry =
    "<file>\n    <id>doc/00/00/00/00000001.nuv</id>\n"
    "    <fileName>/home/u/brief.pdf</fileName>\n</file>\n";

TEST(ConversionsRecordTailTest, FindsTheEndOfTheLastWholeEntry) {
    // The same four-line shape with CR LF line ends, which the scan must accept as whole.
    const std::string crlf =
        "<file>\r\n    <id>a</id>\r\n    <fileName>b</fileName>\r\n</file>\r\n";
    const struct Case {
        const char* what;
        std::string tail;
        // The offset in the record at which tail begins.
        std::uint64_t start;
        Shape shape;
        // Where the last whole entry ends, counted from the start of the record, so the value
        // includes start.
        std::uint64_t whole;
    } cases[] = {
        {"empty", "", 0, Shape::Whole, 0},
        {"two entries", kEntry + kEntry, 0, Shape::Whole, 2 * kEntry.size()},
        {"entries an editor ended with CR LF", crlf + crlf, 0, Shape::Whole, 2 * crlf.size()},
        {"cut in its first line", kEntry + "<fi", 0, Shape::Cut, kEntry.size()},
        {"cut in a path", kEntry + kEntry.substr(0, 30), 0, Shape::Cut, kEntry.size()},
        {"cut before its last line end", kEntry + kEntry.substr(0, kEntry.size() - 1), 0,
         Shape::Cut, kEntry.size()},
        {"only a cut entry", kEntry.substr(0, 20), 0, Shape::Cut, 0},
        {"the last block of a longer record", kEntry.substr(10) + kEntry, 1000, Shape::Whole,
         1000 + kEntry.size() - 10 + kEntry.size()},
        {"a last block without a whole entry", kEntry.substr(10, 30), 1000, Shape::Unreadable, 0},
        {"an end line that may not begin its line", "</file>\n", 1000, Shape::Unreadable, 0},
        {"something else after the entries", kEntry + "Dit is geen record.\n", 0, Shape::Unreadable,
         0},
        {"lines out of order", kEntry + "<file>\n    <fileName>b</fileName>\n", 0,
         Shape::Unreadable, 0},
        {"no record at all", "Dit is geen record.", 0, Shape::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the last block of a longer record, the tail starts 10 bytes into an entry, so the
        // whole length is 1000 + 87 + 97 = 1184. At start 0 a lone fragment counts as Cut, but at
        // start 1000 a block holding no whole entry is Unreadable.
        const ConversionsRecordTail tail = ScanConversionsRecordTail(c.tail, c.start);
        EXPECT_EQ(tail.shape, c.shape);
        // The length is only checked where the tail could be read.
        if (c.shape != Shape::Unreadable) EXPECT_EQ(tail.wholeLength, c.whole);
    }
}

}  // namespace

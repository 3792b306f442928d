// The record in the writers' file of a store: who wrote the store last, and whose stores were
// kept beside it. A record cut off or of another form gives what it can and no more.
#include "store_writers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NUVKernel::detail::FormatStoreWriters;
using NUVKernel::detail::ParseStoreWriters;
using NUVKernel::detail::StoreWriters;

// Fills every field of a record: a last writer, a stamp of the last written file with each field
// set, and two kept entries. One of them shares the last writer's id, so the writer field cannot
// be taken from `lastWriter`, and a round trip must keep each field and the order of the entries.
StoreWriters Record() {
    StoreWriters writers;
    writers.lastWriter = "0123456789abcdef";
    writers.lastWritten.exists = true;
    writers.lastWritten.device = 2049;
    writers.lastWritten.inode = 1234567;
    writers.lastWritten.size = 888'000'000;
    writers.lastWritten.writeTime = 134'000'000'000'000'000;
    writers.lastWritten.changeTime = 134'000'000'000'000'001;
    writers.kept = {{"fedcba9876543210", "12.ander-programma-20261216-085901.xml"},
                    {"0123456789abcdef", "12.ander-programma-20261216-085901-2.xml"}};
    return writers;
}

// Stamps are compared with `SameFileAndTimes`, not field by field. The ASSERT on the sizes ends
// the function on a mismatch, so the loop below never indexes past the end of `b.kept`.
void ExpectSame(const StoreWriters& a, const StoreWriters& b) {
    EXPECT_EQ(a.lastWriter, b.lastWriter);
    EXPECT_TRUE(NUVKernel::detail::SameFileAndTimes(a.lastWritten, b.lastWritten));
    ASSERT_EQ(a.kept.size(), b.kept.size());
    for (std::size_t i = 0; i < a.kept.size(); ++i) {
        EXPECT_EQ(a.kept[i].writer, b.kept[i].writer);
        EXPECT_EQ(a.kept[i].fileName, b.kept[i].fileName);
    }
}

// A default record, with no writer and an empty kept list, must also survive formatting.
TEST(StoreWritersTest, ReadsBackWhatItWrote) {
    ExpectSame(ParseStoreWriters(FormatStoreWriters(Record())), Record());
    ExpectSame(ParseStoreWriters(FormatStoreWriters(StoreWriters())), StoreWriters());
}

// Each text is damaged or foreign, and `expected` is what the parse must still recover. Cutting 3
// bytes breaks only the last kept line, so the record minus that entry remains. Cutting at 5 bytes
// leaves nothing. A later `laatst` line does not replace the first. Kept names with a path part,
// "..", or an empty writer are dropped. One non-number empties the whole record.
TEST(StoreWritersTest, TakesWhatItCanOfARecordCutOffOrOfAnotherForm) {
    const std::string whole = FormatStoreWriters(Record());
    StoreWriters withoutLastKept = Record();
    withoutLastKept.kept.pop_back();
    StoreWriters nothingKept = Record();
    nothingKept.kept.clear();
    const struct Case {
        const char* name;
        std::string text;
        StoreWriters expected;
    } cases[] = {
        {"cut in its last line", whole.substr(0, whole.size() - 3), withoutLastKept},
        {"cut in its first line", whole.substr(0, 5), StoreWriters()},
        {"another header", "nuv-schrijvers 2\n" + whole.substr(whole.find('\n') + 1),
         StoreWriters()},
        {"empty", "", StoreWriters()},
        {"a shorter record written over a longer one",
         FormatStoreWriters(nothingKept) + "laatst\tffff\t1\t2\t3\t4\t5\n", nothingKept},
        {"kept names that are paths",
         FormatStoreWriters(nothingKept) + "bewaard\ta\t../12.xml\nbewaard\ta\tsub\\12.xml\n"
                                           "bewaard\ta\t..\nbewaard\t\t12.a.xml\n",
         nothingKept},
        {"a number that is none", "nuv-schrijvers 1\nlaatst\tab\t1\t2\tdrie\t4\t5\n",
         StoreWriters()},
    };
    // The case name is attached to any failure inside `ExpectSame`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame(ParseStoreWriters(c.text), c.expected);
    }
}

}  // namespace

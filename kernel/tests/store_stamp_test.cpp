// The stamp of the store a session last read or wrote: what tells a file changed since, and the
// checksum that tells it where the times cannot.
#include "store_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nuvcore/nuvcore.h"
#include "platform/clock.h"
#include "session_fixture.h"
#include "stream_checksum.h"

namespace {

using NUVKernel::detail::ChecksumOfFile;
using NUVKernel::detail::SameStoreAsSeen;
using NUVKernel::detail::StoreStamp;
using NUVKernel::detail::StreamChecksum;

std::uint64_t ChecksumInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    StreamChecksum sum;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        sum.Add(bytes.data() + at, cut - at);
        at = cut;
    }
    sum.Add(bytes.data() + at, bytes.size() - at);
    return sum.Value();
}

TEST(StreamChecksumTest, IsTheSameHoweverTheBytesArriveAndTellsEveryChange) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 + i / 13);
    const std::uint64_t whole = ChecksumInPieces(bytes, {});
    for (const std::vector<std::size_t>& cuts : std::vector<std::vector<std::size_t>>{
             {1}, {31}, {32}, {33}, {5, 6, 7, 100, 999}, {500, 500, 1000}}) {
        EXPECT_EQ(ChecksumInPieces(bytes, cuts), whole) << cuts.size();
    }
    for (std::size_t at : {0u, 31u, 500u, 998u, 999u}) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x80);
        EXPECT_NE(ChecksumInPieces(changed, {}), whole) << at;
    }
    EXPECT_NE(ChecksumInPieces(bytes + '\0', {}), whole);
    EXPECT_NE(ChecksumInPieces(std::string(), {}), ChecksumInPieces(std::string(1, '\0'), {}));
}

class StoreStampTest : public ::testing::Test {
protected:
    void SetUp() override { store = folder.Write("12.xml", "<name>Eerste</name>"); }

    // The stamp of the store as a file system with whole seconds gives it, taken after
    // the given time from its last change, with the checksum of bytes (none: without).
    StoreStamp Coarse(platform::FileTime after, const char* bytes) const {
        StoreStamp stamp = NUVKernel::detail::StampOf(store);
        stamp.writeTime = stamp.changeTime = kChange;
        stamp.takenAt = kChange + after;
        if (bytes) stamp.checksum = Checksum(bytes);
        return stamp;
    }
    std::uint64_t Checksum(const std::string& bytes) const { return ChecksumInPieces(bytes, {}); }

    static constexpr platform::FileTime kChange = 1'000'000 * platform::kFileTimeTicksPerSecond;
    static constexpr platform::FileTime kHalfSecond = platform::kFileTimeTicksPerSecond / 2;
    ScratchFolder folder;
    std::string store;
};

// Whole seconds cannot tell an edit of the same size in the same second: then the bytes
// decide, and without a checksum of them the file counts as changed.
TEST_F(StoreStampTest, WhereTimesAreWholeSecondsTheBytesTell) {
    struct Case {
        const char* name;
        platform::FileTime takenAfter;
        const char* seenBytes;  // null: no checksum
        bool same;
    } cases[] = {
        {"the bytes seen", kHalfSecond, "<name>Eerste</name>", true},
        {"other bytes of the same size", kHalfSecond, "<name>Andere</name>", false},
        {"no checksum", kHalfSecond, nullptr, false},
        {"taken two seconds after the change", 2 * platform::kFileTimeTicksPerSecond, nullptr,
         true},
    };
    for (const Case& c : cases) {
        const StoreStamp seen = Coarse(c.takenAfter, c.seenBytes);
        StoreStamp now = seen;
        now.takenAt = seen.takenAt + platform::kFileTimeTicksPerSecond;
        EXPECT_EQ(SameStoreAsSeen(seen, now, store), c.same) << c.name;
    }
}

TEST_F(StoreStampTest, AChangeOfStatusAloneIsNoChangeOfTheBytes) {
    StoreStamp seen = NUVKernel::detail::StampOf(store);
    seen.checksum = Checksum("<name>Eerste</name>");
    StoreStamp now = seen;
    now.changeTime += platform::kFileTimeTicksPerSecond;
    EXPECT_TRUE(SameStoreAsSeen(seen, now, store));
    seen.checksum = Checksum("<name>Andere</name>");
    EXPECT_FALSE(SameStoreAsSeen(seen, now, store));
    now = seen;
    now.size += 1;
    EXPECT_FALSE(SameStoreAsSeen(seen, now, store));
}

// The read of a store notes the checksum of every byte of the file, CR LF and what follows
// the root's end tag included, however the file falls into the reader's blocks.
TEST_F(StoreStampTest, TheReadNotesTheChecksumOfTheWholeFile) {
    std::filesystem::copy(NUV_DEMO_DIR, folder.File("demo"),
                          std::filesystem::copy_options::recursive);
    const std::string systematics = folder.File("demo/template\\_7.xml");
    store = folder.File("demo/sys\\12.xml");
    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    for (int i = 0; i < 2000; ++i)
        nuvInsertBaseIndex(("Map " + std::to_string(i)).c_str(), nullptr);
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    std::string bytes = ScratchFolder::Read(store) + "\r\n\r\n";
    ASSERT_GT(bytes.size(), 200'000u);
    platform::WriteBinaryFile(store, bytes);

    session* s = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    ASSERT_EQ(nuvGetBaseIndexListNoRootElements(), 2000 + 1);
    const std::optional<StoreStamp> seen = NUVKernel::detail::StoreSeen(s);
    ASSERT_TRUE(seen && seen->checksum);
    EXPECT_EQ(*seen->checksum, Checksum(bytes));
    EXPECT_EQ(ChecksumOfFile(store), Checksum(bytes));
}

}  // namespace

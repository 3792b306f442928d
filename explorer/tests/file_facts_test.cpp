// The facts of an added file and the texts the add pipeline makes of them.
#include "operations/adding/file_facts.h"

#include <sys/stat.h>
#include <unistd.h>


#include "environment_variable.h"
#include "explorer_fixture.h"
#include "operations/texts/date_time_text.h"
#include "platform/clock.h"

namespace {

using FileFactsTest = ExplorerTest;

// The extension is what follows the last dot of the last path part. A dot that starts the name
// starts no extension. A trailing dot leaves an empty extension. A dot in a folder name counts for
// nothing, and a backslash is kept as part of the name.
TEST(SplitFileNameTest, NameAndExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/in/a.b.c", "a.b", "c"},        {"/in/.profile", ".profile", ""},
        {"/in/x.", "x", ""},              {"/in/geen", "geen", ""},
        {"/in.map/geen", "geen", ""},     {"rapport.pdf", "rapport", "pdf"},
        {"/in/.a.b", ".a", "b"},          {"/in/rapport\\2024.pdf", "rapport\\2024", "pdf"},
    };
    for (const Case& c : cases) {
        const FileNameParts parts = SplitFileName(c.path);
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

// The found text's leading digits, after blanks, are read and one is added, then padded to five
// places. For example, "  12x" reads 12 and gives "00013". "-5" gives -4, padded with its sign to
// "-0004". Text without digits counts as 0, and any result above 99999 gives the error text.
TEST(NextVersionTextTest, FollowsTheFoundVersion) {
    struct Case {
        const char* found;
        const char* next;
    } cases[] = {
        {"0001", "00002"},       {"00041", "00042"},
        {"99998", "99999"},      {"99999", "ERROR version 00001"},
        {"abc", "00001"},        {"", "00001"},
        {"  12x", "00013"},      {"ERROR version 00001", "00001"},
        {"2147483647", "ERROR version 00001"},
        {"99999999999999999999999", "ERROR version 00001"},
        {"-5", "-0004"},
    };
    for (const Case& c : cases) EXPECT_EQ(NextVersionText(c.found), c.next) << c.found;
}

// Only the leading digits count. A null or empty text gives 0, and values beyond the 64-bit range
// are held at INT64_MAX or INT64_MIN.
TEST(SizeFromTextTest, LeadingDigitsHeldWithinRange) {
    EXPECT_EQ(SizeFromText("1234 bytes"), 1234);
    EXPECT_EQ(SizeFromText(""), 0);
    EXPECT_EQ(SizeFromText(nullptr), 0);
    // 3221225472 is 3 GiB, past the 2147483647 a signed 32-bit count can hold.
    EXPECT_EQ(SizeFromText("3221225472"), 3221225472LL);
    EXPECT_EQ(SizeFromText("99999999999999999999"), INT64_MAX);
    EXPECT_EQ(SizeFromText("-99999999999999999999"), INT64_MIN);
    // The unsigned byte count gives 0 for a negative text, where SizeFromText would give -5.
    EXPECT_EQ(ByteCountFromText("-5"), 0u);
}

// Local times in a fixed zone for the length of a test.
class DateTimeTextTest : public ::testing::Test {
private:
    // As a fixture member, it is set before each test body runs and lives as long as the fixture
    // object.
    ScopedEnvironmentVariable m_zone{"TZ", "CET-1"};  // one hour east of UTC, all year
};

// Each text is 24 characters long, the length the facts test checks for the time texts of a file.
TEST_F(DateTimeTextTest, LocalTimeWithEnglishNamesAndTwoDigitDays) {
    // 1980-01-02 01:03:55 UTC is 02:03:55 an hour east.
    EXPECT_EQ(DateTimeText(platform::FileTimeFromUnix(315623035)), "Wed Jan 02 02:03:55 1980");
    // 1394355600 is 09:00 UTC on that day; the zone has no summer rule, so March shows 10:00.
    EXPECT_EQ(DateTimeText(platform::FileTimeFromUnix(1394355600)), "Sun Mar 09 10:00:00 2014");
    // A time before the Unix epoch and a file time of zero both give an empty text rather than a
    // date.
    EXPECT_EQ(DateTimeText(platform::FileTimeFromUnix(-86400)), "");
    EXPECT_EQ(DateTimeText(0), "");
}

TEST_F(FileFactsTest, OnlyARegularReadableFileHasFacts) {
    Write("rapport.pdf", "0123456789");
    const std::optional<FileFactTexts> facts = ReadFileFacts(Path("rapport.pdf"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, "10");
    EXPECT_EQ(facts->modificationTime.size(), 24u);
    EXPECT_EQ(facts->creationTime.size(), 24u);

    // A named pipe is no regular file, so it must get no facts even though it exists.
    ASSERT_EQ(::mkfifo(Path("pijp").c_str(), 0600), 0);
    // Writing a file inside "map" makes "map" a folder for the loop below.
    Write("map/binnen", "");
    for (const char* name : {"pijp", "map", "ontbreekt"}) {
        EXPECT_FALSE(ReadFileFacts(Path(name))) << name;
    }
}

TEST_F(FileFactsTest, SizesBeyondTwoGibibytesAreCountedWhole) {
    Write("groot", "");
    // Grows the empty file to 3 GiB without writing its bytes, so the size text shows whether the
    // count is kept whole past 32 bits.
    ASSERT_EQ(::truncate(Path("groot").c_str(), 3221225472LL), 0);
    const std::optional<FileFactTexts> facts = ReadFileFacts(Path("groot"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, "3221225472");
}

}  // namespace

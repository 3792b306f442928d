// Copying added files into the store, and the conversions record of every copy.
#include "operations/store_copy.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <optional>

#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "operations/conversions_record.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "recording_progress.h"

namespace {

constexpr const char* kStored = "doc\\00\\00\\00\\00000001.nuv";

std::string Fixture(const std::string& name) {
    std::string bytes;
    platform::ReadBinaryFile(std::string(NUV_EXPLORER_FIXTURES_DIR) + "/conversions/" + name, bytes);
    return bytes;
}

int EntriesIn(const std::string& record) {
    int entries = 0;
    for (std::size_t at = record.find("<file>\n"); at != std::string::npos;
         at = record.find("<file>\n", at + 1)) {
        ++entries;
    }
    return entries;
}

using StoreCopyTest = ExplorerTest;

// The long name the second copy is recorded under, longer than the mirror's line buffer.
const std::string kLongRecordedName = "ontbreekt/" + std::string(1100, 'x') + ".pdf";

// Two copies into a project without doc folders: the folders are made, and the record and its
// mirror hold both entries, paths as they stand ('%' and a line longer than the mirror's line
// buffer included).
TEST_F(StoreCopyTest, RecordsEveryCopyInTheRecordAndItsMirror) {
    Write("bron 100%d%s.txt", "inhoud");
    RecordingProgress progress;
    EXPECT_TRUE(CopyFileIntoStore("bron 100%d%s.txt", kStored, progress));
    EXPECT_TRUE(CopyFileIntoStore("bron 100%d%s.txt", "doc\\00\\00\\00\\00000002.nuv", progress,
                                  kLongRecordedName));
    EXPECT_EQ(Read(kStored), "inhoud");
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000002.nuv"), "inhoud");
    EXPECT_EQ(Read("doc\\conversions.bin"), Fixture("conversions.bin"));
    EXPECT_EQ(Read("doc\\conversions.xml"), Fixture("conversions.xml"));
}

// The project open names the stored files "<folder>\\doc\\00\\...": the record gives them as the
// system does.
TEST_F(StoreCopyTest, TheRecordNamesTheStoredFileAsTheSystemDoes) {
    Write("bron.txt", "inhoud");
    std::string folder = Path("");
    while (folder.back() == '/') folder.pop_back();
    RecordingProgress progress;
    EXPECT_TRUE(
        CopyFileIntoStore(Path("bron.txt"), folder + "\\doc\\00\\00\\00\\00000013.nuv", progress));
    EXPECT_EQ(Read("doc\\conversions.bin"), "<file>\n    <id>" + folder +
                                                "/doc/00/00/00/00000013.nuv</id>\n    <fileName>" +
                                                Path("bron.txt") + "</fileName>\n</file>\n");
}

// Many copies in a row renew the mirror once, at the batch's end, to the same bytes.
TEST_F(StoreCopyTest, ABatchOfCopiesRenewsTheMirrorAtItsEnd) {
    Write("bron 100%d%s.txt", "inhoud");
    RecordingProgress progress;
    {
        ConversionsBatch batch;
        EXPECT_TRUE(CopyFileIntoStore("bron 100%d%s.txt", kStored, progress));
        ConversionsBatch nested;
        EXPECT_TRUE(CopyFileIntoStore("bron 100%d%s.txt", "doc\\00\\00\\00\\00000002.nuv", progress,
                                      kLongRecordedName));
        EXPECT_EQ(Read("doc\\conversions.bin"), Fixture("conversions.bin"));
        EXPECT_FALSE(Exists("doc\\conversions.xml"));
    }
    EXPECT_EQ(Read("doc\\conversions.xml"), Fixture("conversions.xml"));
}

TEST_F(StoreCopyTest, EachByteCopiedIsReported) {
    for (std::size_t size : {0u, 5u, 70000u}) {
        SCOPED_TRACE(size);
        Write("bron", std::string(size, 'b'));
        RecordingProgress progress;
        EXPECT_TRUE(CopyFileIntoStore(Path("bron"), kStored, progress));
        EXPECT_EQ(Read(kStored), std::string(size, 'b'));
        platform::DeleteFile(kStored);
        EXPECT_EQ(progress.positions, Positions(1, size));
        EXPECT_EQ(progress.calls, std::vector<std::string>{"text Kopieren bestand"});
    }
    EXPECT_EQ(EntriesIn(Read("doc\\conversions.bin")), 3);
}

TEST_F(StoreCopyTest, AStoredFileOutsideADocFolderIsNotRecorded) {
    Write("bron", "inhoud");
    RecordingProgress progress;
    EXPECT_TRUE(CopyFileIntoStore(Path("bron"), "opslag\\00000001.nuv", progress));
    EXPECT_EQ(Read("opslag\\00000001.nuv"), "inhoud");
    EXPECT_FALSE(Exists("opslag\\conversions.bin"));
    EXPECT_FALSE(Exists("doc\\conversions.bin"));
}

// A copy that does not come through whole leaves no stored file, says so and why (nothing
// failed for a cancel or a pipe), and is not recorded: the record names only copies that were
// made.
TEST_F(StoreCopyTest, AFailedCopyLeavesNoStoredFile) {
    const std::string big(5000, 'n');
    Write("nieuw", big);
    struct Case {
        const char* label;
        std::string source;
        bool cancel;
        bool fileSizeLimit;
        int failure;
    } cases[] = {
        {"missing source", Path("ontbreekt"), false, false, ENOENT},
        {"a pipe", Path("pijp"), false, false, 0},
        {"cancelled", Path("nieuw"), true, false, 0},
        {"write fails", Path("nieuw"), false, true, EFBIG},
    };
    ASSERT_EQ(::mkfifo(Path("pijp").c_str(), 0600), 0);
    ASSERT_TRUE(platform::CreateDirectories(Path("doc\\00\\00\\00")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingProgress progress;
        progress.cancelled = c.cancel;
        std::optional<FileSizeLimit> limit;
        if (c.fileSizeLimit) limit.emplace(1000);
        EXPECT_FALSE(CopyFileIntoStore(c.source, kStored, progress));
        limit.reset();
        EXPECT_EQ(platform::LastFailure(), c.failure);
        EXPECT_FALSE(Exists(kStored));
        EXPECT_FALSE(Exists("doc\\conversions.bin"));
    }
}

// The number of a stored file that is there is another document's, such as one of another
// program run on the project: the file keeps its bytes, copied onto itself too, and the record
// names no copy.
TEST_F(StoreCopyTest, AStoredFileThereBeforeIsNeverReplaced) {
    Write("bron", "nieuw");
    for (const std::string& source : {Path("bron"), Path(kStored)}) {
        SCOPED_TRACE(source);
        Write(kStored, "van een ander");
        RecordingProgress progress;
        EXPECT_FALSE(CopyFileIntoStore(source, kStored, progress));
        EXPECT_EQ(platform::LastFailure(), EEXIST);
        EXPECT_EQ(Read(kStored), "van een ander");
    }
    EXPECT_FALSE(Exists("doc\\conversions.bin"));
}

}  // namespace

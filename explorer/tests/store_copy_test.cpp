// Copying added files into the store, and the conversions record of every copy.
#include "operations/stored_files/store_copy.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "odd_entries.h"
#include "operations/stored_files/conversions_record.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "recording_progress.h"

namespace {

namespace fs = std::filesystem;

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

// The record's entry of a copy into kStored from bron.
std::string EntryOfCopy(const std::string& stored = platform::NativePath(kStored)) {
    return "<file>\n    <id>" + stored + "</id>\n    <fileName>bron</fileName>\n</file>\n";
}

// The mirror of a record of whole lines.
std::string MirrorOf(const std::string& record) {
    std::string mirror = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<files>\r\n";
    for (std::size_t at = 0, end; (end = record.find('\n', at)) != std::string::npos;
         at = end + 1) {
        mirror += "    " + record.substr(at, end - at) + "\r\n";
    }
    return mirror + "</files>\r\n";
}

// The names in folder that begin with prefix.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

// The record grows only in the project's own file. A link under its name is kept aside under a
// name of its own, the user's file as it was, a new record is begun and the user is told; a
// second name of a user's file (a record that a copy made with cp -al shares with the project it
// was copied from) goes on as a record of its own with every entry it held, and the other name
// keeps its bytes.
TEST_F(StoreCopyTest, TheRecordGrowsOnlyInTheProjectsOwnFile) {
    Write("bron", "inhoud");
    const std::string user = Path("eigen.bin");
    const std::string before = EntryOfCopy(platform::NativePath("doc\\00\\00\\00\\00000009.nuv"));
    prompts.AllowPlainMessages();
    const struct Case {
        const char* what;
        bool link;  // else a second name
        std::string record;
    } cases[] = {
        {"a link to a user's file", true, EntryOfCopy()},
        {"a second name of a record", false, before + EntryOfCopy()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Path("doc"));
        ASSERT_TRUE(platform::CreateDirectories(Path("doc\\00\\00\\00")));
        Write("eigen.bin", before);
        if (c.link) {
            std::filesystem::create_symlink(user, Path("doc\\conversions.bin"));
        } else {
            std::filesystem::create_hard_link(user, Path("doc\\conversions.bin"));
        }
        const std::size_t shownBefore = prompts.MessageTexts().size();
        RecordingProgress progress;
        EXPECT_TRUE(CopyFileIntoStore("bron", kStored, progress));
        EXPECT_EQ(Read("eigen.bin"), before);
        EXPECT_EQ(Read("doc\\conversions.bin"), c.record);
        EXPECT_EQ(std::filesystem::hard_link_count(Path("doc\\conversions.bin")), 1u);
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(Path("doc\\conversions.bin"))));
        const std::vector<std::string> kept = NamesIn(Path("doc"), "conversions.koppeling-");
        EXPECT_EQ(kept.size(), c.link ? 1u : 0u);
        EXPECT_EQ(prompts.MessageTexts().size(), shownBefore + (c.link ? 1 : 0));
        if (!c.link || kept.empty()) continue;
        EXPECT_TRUE(std::filesystem::is_symlink(Path("doc/" + kept[0])));
        EXPECT_EQ(prompts.MessageTexts().back(),
                  "Het logboek doc/conversions.bin is een symbolische koppeling naar een ander "
                  "bestand en is bewaard als doc/" +
                      kept[0] + "; er is een nieuw logboek begonnen.");
    }
}

// A pipe or a folder under the record's name is left as it stands: nothing waits, the copy is
// stored, and the user is told that the record could not take its entry.
TEST_F(StoreCopyTest, APipeOrAFolderUnderTheRecordsNameIsLeft) {
    Write("bron", "inhoud");
    prompts.AllowPlainMessages();
    for (const OddEntry& c : {kPipe, kFolder}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("doc"));
        ASSERT_TRUE(platform::CreateDirectories(Path("doc\\00\\00\\00")));
        c.make(Path("doc\\conversions.bin"), "");
        RecordingProgress progress;
        EXPECT_TRUE(CopyFileIntoStore("bron", kStored, progress));
        EXPECT_EQ(Read(kStored), "inhoud");
        EXPECT_EQ(fs::symlink_status(Path("doc\\conversions.bin")).type(), c.type);
        EXPECT_EQ(prompts.MessageTexts().back(),
                  std::string("Het logboek doc/conversions.bin kon niet (volledig) worden "
                              "bijgewerkt: ") +
                      c.cause + ". Wat er al in stond, is bewaard.");
    }
    EXPECT_EQ(prompts.MessageTexts().size(), 2u);
}

// A record that ends inside an entry, as an append cut off by a kill or a full disk leaves it,
// is cut back to its last whole entry before the next one, so that no entry is joined to a cut
// line and the mirror holds whole entries. An entry that does not fit is cut back at once, and
// the user is told. A record that ends in something else than an entry is kept aside, whole,
// and a new record begun.
TEST_F(StoreCopyTest, TheRecordEndsInAWholeEntry) {
    Write("bron", "inhoud");
    ASSERT_TRUE(platform::CreateDirectories(Path("doc\\00\\00\\00")));
    prompts.AllowPlainMessages();
    const std::string whole = EntryOfCopy(platform::NativePath("doc\\00\\00\\00\\00000009.nuv"));
    RecordingProgress progress;
    for (const std::string& cut : {whole + EntryOfCopy().substr(0, 50), EntryOfCopy().substr(0, 3),
                                   whole + "<file>\r\n    <id>"}) {
        SCOPED_TRACE(cut);
        Write("doc\\conversions.bin", cut);
        EXPECT_TRUE(CopyFileIntoStore("bron", kStored, progress));
        const std::string kept = cut.starts_with(whole) ? whole : std::string();
        EXPECT_EQ(Read("doc\\conversions.bin"), kept + EntryOfCopy());
        EXPECT_EQ(Read("doc\\conversions.xml"), MirrorOf(kept + EntryOfCopy()));
        platform::DeleteFile(kStored);
    }
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{});

    Write("doc\\conversions.bin", whole);
    {
        FileSizeLimit limit(whole.size() + 50);
        EXPECT_TRUE(CopyFileIntoStore("bron", kStored, progress));
    }
    EXPECT_EQ(Read("doc\\conversions.bin"), whole);
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{
                  "Het logboek doc/conversions.bin kon niet (volledig) worden bijgewerkt: het "
                  "bestand is te groot voor dit bestandssysteem. Wat er al in stond, is bewaard."});
    platform::DeleteFile(kStored);

    Write("doc\\conversions.bin", whole + "Dit is geen record.\n");
    EXPECT_TRUE(CopyFileIntoStore("bron", kStored, progress));
    EXPECT_EQ(Read("doc\\conversions.bin"), EntryOfCopy());
    const std::vector<std::string> kept = NamesIn(Path("doc"), "conversions.onleesbaar-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read("doc/" + kept[0]), whole + "Dit is geen record.\n");
    EXPECT_EQ(prompts.MessageTexts().size(), 2u);
}

// The number of a stored file that is there is another document's, such as one of another
// program run on the project: the file keeps its bytes, copied onto itself too, and the record
// names no copy. Nor is anything else under the name (a link to a user's file, a second name of
// one, a pipe, a folder) replaced or written through, and nothing waits on it (the alarm ends a
// test that would wait).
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
    for (const OddEntry& c : {kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe, kFolder}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path(kStored));
        Write("eigen.txt", "van de gebruiker");
        c.make(Path(kStored), Path("eigen.txt"));
        RecordingProgress progress;
        ::alarm(20);
        EXPECT_FALSE(CopyFileIntoStore(Path("bron"), kStored, progress));
        ::alarm(0);
        EXPECT_EQ(Read("eigen.txt"), "van de gebruiker");
        EXPECT_EQ(fs::symlink_status(Path(kStored)).type(), c.type);
        EXPECT_EQ(fs::hard_link_count(Path("eigen.txt")),
                  c.type == fs::file_type::regular ? 2u : 1u);
    }
    EXPECT_FALSE(Exists("doc\\conversions.bin"));
}

}  // namespace

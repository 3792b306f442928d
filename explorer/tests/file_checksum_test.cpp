// The checksum of added files, against the byte-by-byte rule that stored archives were made by.
#include "operations/adding/file_checksum.h"

#include <sys/stat.h>

#include <random>

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress.h"
#include "platform/path.h"
#include "recording_progress.h"

namespace {

// One byte at a time over a table of the polynomial 0xEDB88320, started at 0xFFFFFFFF, the
// end-of-file value entering as a last byte 0xFF, without the final inversion.
std::uint32_t ByteByByte(const std::string& bytes) {
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t entry = i;
        for (int k = 0; k < 8; ++k) entry = (entry & 1) ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
        table[i] = entry;
    }
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const int c = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : EOF;
        crc = (crc >> 8) ^ table[(crc ^ static_cast<std::uint32_t>(c)) & 0xFF];
    }
    return crc;
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

using FileChecksumTest = ExplorerTest;

TEST_F(FileChecksumTest, EqualsTheByteByByteRule) {
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"abc", "abc"},
        {"empty", ""},
        {"0xFF bytes", std::string(300, '\xff')},
        {"one past two blocks", RandomBytes(2 * 65536 + 1)},
        {"an odd size", RandomBytes(100003)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Write("bestand", c.bytes);
        RecordingProgress progress;
        EXPECT_EQ(FileCrc32(Path("bestand"), progress), ByteByByte(c.bytes));
        EXPECT_EQ(FileCrc32(Path("bestand")), ByteByByte(c.bytes));
        // One position per byte and one for the end of the file.
        EXPECT_EQ(progress.positions, Positions(1, c.bytes.size() + 1));
        EXPECT_EQ(progress.calls, (std::vector<std::string>{
                                      "text Bestand berekenen", "step format %d%% gedaan 0 100",
                                      "size " + std::to_string(c.bytes.size())}));
    }
}

TEST_F(FileChecksumTest, TextsOfKnownFiles) {
    Write("abc", "abc");
    Write("leeg", "");
    EXPECT_EQ(ChecksumText(FileCrc32(Path("abc"))), "75a07822");
    EXPECT_EQ(ChecksumText(FileCrc32(Path("leeg"))), "ffffff");
    EXPECT_EQ(ChecksumText(0x0000000A), "a");
}

// A file that cannot be opened, or read to its end, has the checksum ffffffff.
TEST_F(FileChecksumTest, UnreadableFilesGiveAllOnes) {
    Write("map/bestand", "x");
    for (const char* name : {"ontbreekt", "map"}) {
        SCOPED_TRACE(name);
        RecordingProgress progress;
        EXPECT_EQ(ChecksumText(FileCrc32(Path(name), progress)), "ffffffff");
        EXPECT_TRUE(progress.positions.empty());
    }
    RecordingProgress missing;
    FileCrc32(Path("ontbreekt"), missing);
    EXPECT_EQ(missing.calls.size(), 2u);  // the texts only
}

// The demo project's stored files carry the checksums its store records.
TEST_F(FileChecksumTest, TheDemoStoreRecordsTheChecksumsOfItsFiles) {
    const std::string demo = NUV_DEMO_DIR;
    nuvSetFile((demo + "/template/_7.xml").c_str(), (demo + "/sys/12.xml").c_str(), false, true,
               nullptr);
    int checked = 0;
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc), ++checked) {
        EXPECT_EQ(ChecksumText(FileCrc32(platform::NativePath(nuvGetDocumentPath(doc)))),
                  nuvGetDocumentChecksum(doc))
            << nuvGetDocumentFileName(doc);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

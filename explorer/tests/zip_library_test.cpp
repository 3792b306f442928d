/*
 * Checks the zlib and minizip calls the program builds on: crc32 over the standard check text, and
 * a deflated one-entry archive written into a temporary folder, then located, measured and read
 * back.
 */
#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

namespace {

TEST(ZipLibraryTest, ChecksumOfTheStandardCheckText) {
    const std::string text = "123456789";
    // crc32 with a null buffer returns the initial value to chain from; the next call folds in the
    // nine bytes.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    EXPECT_EQ(crc, 0xCBF43926UL);
}

TEST(ZipLibraryTest, ArchiveWrittenAndReadBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string archive = QDir(folder.path()).filePath("bundle.zip").toStdString();
    const std::string content = "inhoud van het document\n";

    zipFile out = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(out, "brief.txt", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(out, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(out), ZIP_OK);
    ASSERT_EQ(zipClose(out, nullptr), ZIP_OK);

    unzFile in = unzOpen(archive.c_str());
    ASSERT_NE(in, nullptr);
    // The last argument 1 asks for a case-sensitive name match.
    ASSERT_EQ(unzLocateFile(in, "brief.txt", 1), UNZ_OK);
    unz_file_info info{};
    ASSERT_EQ(unzGetCurrentFileInfo(in, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    EXPECT_EQ(info.uncompressed_size, content.size());
    ASSERT_EQ(unzOpenCurrentFile(in), UNZ_OK);
    // The buffer is 8 bytes larger than the content, so a read returning more than the entry's
    // size would show as a wrong count instead of being cut off.
    std::string back(content.size() + 8, '\0');
    int read = unzReadCurrentFile(in, back.data(), static_cast<unsigned>(back.size()));
    ASSERT_EQ(read, static_cast<int>(content.size()));
    back.resize(static_cast<std::size_t>(read));
    EXPECT_EQ(back, content);
    EXPECT_EQ(unzCloseCurrentFile(in), UNZ_OK);  // the checksum matched
    unzClose(in);
}

}  // namespace

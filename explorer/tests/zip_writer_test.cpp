// The zip writer's entry names: the bytes as given, marked as UTF-8 only when they are UTF-8.
#include "operations/adding/zip_writer.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/native_file.h"

namespace {

struct NamedEntry {
    std::string name;
    bool utf8Flag;
    bool operator==(const NamedEntry& other) const {
        return name == other.name && utf8Flag == other.utf8Flag;
    }
};

void PrintTo(const NamedEntry& e, std::ostream* out) {
    *out << '"' << e.name << "\" utf8=" << e.utf8Flag;
}

// The central directory's names and their UTF-8 flags (general purpose bit 11), in order.
std::vector<NamedEntry> ReadNames(const std::string& path) {
    std::vector<NamedEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    EXPECT_NE(zip, nullptr) << path;
    if (!zip) return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        std::string name(256, '\0');
        EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0,
                                          nullptr, 0),
                  UNZ_OK);
        name.resize(info.size_filename);
        entries.push_back({name, (info.flag & 0x0800) != 0});
    }
    unzClose(zip);
    return entries;
}

TEST(ZipWriterTest, EntryNamesAreMarkedUtf8OnlyWhenTheyAreUtf8) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string source = QDir(folder.path()).filePath("bron").toStdString();
    std::FILE* file = platform::OpenNativeFile(source, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("inhoud", file);
    std::fclose(file);

    const std::vector<NamedEntry> expected = {
        {"caf\xC3\xA9 rapport.txt", true},   // UTF-8
        {"rapport.txt", true},               // ASCII is UTF-8 too
        {"caf\xE9 rapport.txt", false},      // Windows-1252: bytes as they stand
        {"\xC3\xA9t\xE9.zip", false},        // a stored entry, half UTF-8
    };
    const std::string archive = QDir(folder.path()).filePath("bundel.zip").toStdString();
    ZipWriter zip;
    ASSERT_TRUE(zip.Create(archive));
    for (const NamedEntry& e : expected) {
        EXPECT_EQ(zip.Add(source, e.name), ZipWriter::Result::Added) << e.name;
    }
    ASSERT_TRUE(zip.Close());
    EXPECT_EQ(ReadNames(archive), expected);
}

}  // namespace

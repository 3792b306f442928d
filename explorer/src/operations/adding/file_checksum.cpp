/*
 * Computes a file's checksum by feeding it to zlib's crc32 in 64 KiB blocks and reporting each
 * block to progress. At the end it adds the end-of-file byte and turns zlib's inverted value back
 * into the register.
 */
#include "operations/adding/file_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "operations/progress/progress.h"
#include "platform/native_file.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::uint32_t kUnreadable = 0xFFFFFFFF;

// zlib's crc32 keeps the register inverted: its value after some bytes is the inverse of the
// register the checksum starts at 0xFFFFFFFF. The end-of-file byte enters as 0xFF.
std::uint32_t WithEndOfFileByte(uLong zlibCrc) {
    const Bytef endOfFile = 0xFF;
    return static_cast<std::uint32_t>(~crc32(zlibCrc, &endOfFile, 1));
}

std::uint64_t FileLength(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return 0;
    const off_t length = ftello(file);
    fseeko(file, 0, SEEK_SET);
    return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

}  // namespace

std::uint32_t FileCrc32(const std::string& path, IDualProgressCallBack& progress) {
    progress.SetText("Bestand berekenen");
    progress.SetStepFormat("%d%% gedaan", 0, 100);
    std::FILE* file = platform::OpenNativeFile(path, "rb");
    // An unopenable file returns before SetSize, so progress shows only the two texts.
    if (!file) return kUnreadable;
    progress.SetSize(FileLength(file));
    std::vector<Bytef> block(kBlockSize);
    uLong crc = crc32(0, Z_NULL, 0);
    std::uint64_t position = 0;
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        // A cancel ends the loop without a read error, so the checksum of the blocks read so far
        // is returned.
        if (progress.IsCancelled()) break;
        crc = crc32_z(crc, block.data(), got);
        ReportProgress(progress, position, position + got);
        position += got;
    }
    const bool whole = !std::ferror(file);
    std::fclose(file);
    if (!whole) return kUnreadable;
    // Progress is reported one byte past the file's length, for the end-of-file byte that also
    // enters the checksum.
    ReportProgress(progress, position, position + 1);
    return WithEndOfFileByte(crc);
}

std::uint32_t FileCrc32(const std::string& path) {
    DummyDualCallback none;
    return FileCrc32(path, none);
}

// Nine chars hold at most eight hex digits plus the terminator; 0xffffffff gives ffffffff.
std::string ChecksumText(std::uint32_t checksum) {
    char text[9];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(checksum));
    return text;
}

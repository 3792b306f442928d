#include "operations/adding/zip_writer.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr int kDeflateLevel = 8;
constexpr std::uint64_t kZip64From = 0xFFFFFFFFULL;
// The general purpose flag that says the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 0x0800;
// "Made by" MS-DOS, minizip's own choice for its plain calls.
constexpr uLong kMadeBy = 0;

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

zip_fileinfo EntryInfo(platform::FileTime modified) {
    const platform::CalendarTime local = platform::LocalTime(modified);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(local.second);
    info.tmz_date.tm_min = static_cast<uInt>(local.minute);
    info.tmz_date.tm_hour = static_cast<uInt>(local.hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.day);
    info.tmz_date.tm_mon = static_cast<uInt>(local.month - 1);
    info.tmz_date.tm_year = static_cast<uInt>(local.year);
    return info;
}

// Keeps the failure of a minizip call for the message that tells of it: the error its file
// operations met, else EIO. errno is cleared before each call, so a stale value never counts.
bool LibraryFailed() {
    return platform::Failed(errno != 0 ? errno : EIO);
}

}  // namespace

bool IsStoredUncompressed(const std::string& name) {
    for (const char* end : {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"}) {
        if (EndsWithIgnoringCase(name, end)) return true;
    }
    return false;
}

ZipWriter::~ZipWriter() {
    if (m_zip) zipClose(static_cast<zipFile>(m_zip), nullptr);
}

bool ZipWriter::Create(const std::string& path) {
    if (m_zip) Close();
    errno = 0;
    m_zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    m_whole = m_zip != nullptr || LibraryFailed();
    return m_whole;
}

ZipWriter::Result ZipWriter::Add(const std::string& path, const std::string& name) {
    if (!m_zip || !m_whole) return Result::Failed;
    // Only a regular file is opened: a pipe would wait for a writer.
    const std::optional<platform::FileInfo> info = platform::StatNative(path);
    if (!info || !platform::NativeFileExists(path)) return Result::Unreadable;
    std::FILE* file = platform::OpenNativeFile(path, "rb");
    if (!file) return Result::Unreadable;
    const Result result = Copy(file, info->size, name, info->writeTime);
    std::fclose(file);
    if (result != Result::Added) m_whole = false;
    return result;
}

ZipWriter::Result ZipWriter::Copy(std::FILE* file, std::uint64_t size, const std::string& name,
                                  platform::FileTime time) {
    auto* zip = static_cast<zipFile>(m_zip);
    const zip_fileinfo info = EntryInfo(time);
    const bool stored = IsStoredUncompressed(name);
    // A name that is not UTF-8 stays bytes without the flag: readers take it as their code page.
    const uLong flags = platform::IsUtf8(name) ? kUtf8NameFlag : 0;
    errno = 0;
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                stored ? 0 : Z_DEFLATED, stored ? 0 : kDeflateLevel, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeBy,
                                flags, size >= kZip64From ? 1 : 0) != ZIP_OK) {
        LibraryFailed();
        return Result::Failed;
    }
    std::vector<char> block(kBlockSize);
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        errno = 0;
        if (zipWriteInFileInZip(zip, block.data(), static_cast<unsigned>(got)) != ZIP_OK) {
            LibraryFailed();
            zipCloseFileInZip(zip);
            return Result::Failed;
        }
    }
    const bool read = !std::ferror(file);
    errno = 0;
    if (zipCloseFileInZip(zip) != ZIP_OK) {
        LibraryFailed();
        return Result::Failed;
    }
    return read ? Result::Added : Result::ReadFailed;
}

bool ZipWriter::Close() {
    if (!m_zip) return false;
    errno = 0;
    const bool closed = zipClose(static_cast<zipFile>(m_zip), nullptr) == ZIP_OK || LibraryFailed();
    m_zip = nullptr;
    return closed && m_whole;
}

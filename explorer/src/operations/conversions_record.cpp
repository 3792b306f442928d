#include "operations/conversions_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"

namespace {

// The record is read back with a line buffer of this size: a longer line comes in pieces.
constexpr std::size_t kLineBuffer = 1024;

std::string Entry(const std::string& destination, const std::string& source) {
    return "<file>\n    <id>" + destination + "</id>\n    <fileName>" + source +
           "</fileName>\n</file>\n";
}

bool Append(const std::string& path, const std::string& bytes) {
    std::FILE* file = platform::OpenFile(path, "ab");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The mirror of the record's bytes, as the record reads in text mode (CR LF as LF) and as the
// mirror is written in text mode (LF as CR LF): every line behind four blanks, each piece of a
// line longer than the line buffer behind its own; a last line without line end is left out.
std::string Mirror(const std::string& record) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<files>\r\n";
    text.reserve(record.size() + record.size() / 4 + 64);
    const char* at = record.data();
    const char* const end = at + record.size();
    while (const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at))) {
        // The line as text mode reads it: a CR right before the line feed is not part of it.
        const char* contentEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        do {
            const std::size_t piece = std::min<std::size_t>(contentEnd - at, kLineBuffer - 1);
            text += "    ";
            text.append(at, piece);
            at += piece;
            // A piece that fills the buffer ends without the line feed, which comes alone.
            if (piece == kLineBuffer - 1 && at == contentEnd) {
                text += "    ";
                break;
            }
        } while (at < contentEnd);
        text += "\r\n";
        at = lineEnd + 1;
    }
    return text + "</files>\r\n";
}

// The whole file, read in one piece.
bool ReadWhole(const std::string& path, std::string& bytes) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    const std::optional<platform::FileInfo> info = platform::Stat(path);
    bytes.resize(info ? info->size : 0);
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    for (char block[65536]; !std::ferror(file) && got == bytes.size();) {
        const std::size_t more = std::fread(block, 1, sizeof block, file);
        if (more == 0) break;
        bytes.append(block, more);
        got += more;
    }
    bytes.resize(got);
    const bool whole = !std::ferror(file);
    std::fclose(file);
    return whole;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    platform::ReplacementFile file(path);
    if (!file.IsOpen()) return false;
    std::FILE* out = platform::OpenNativeFile(file.TempPath(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written && file.Commit();
}

}  // namespace

std::string ConversionsRecordPath(const std::string& storedFile) {
    const std::size_t doc = storedFile.rfind("doc");
    if (doc == std::string::npos) return std::string();
    return storedFile.substr(0, doc + 3) + "\\conversions.bin";
}

void RecordConversion(const std::string& destination, const std::string& source) {
    const std::string record = ConversionsRecordPath(destination);
    if (record.empty()) return;
    Append(record, Entry(destination, source));
    std::string bytes;
    if (!ReadWhole(record, bytes)) return;
    const std::string mirror = record.substr(0, record.size() - 3) + "xml";
    WriteWhole(mirror, Mirror(bytes));
}

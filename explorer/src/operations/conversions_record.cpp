#include "operations/conversions_record.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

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

// Every line of the record behind four blanks, each piece of a line longer than the line
// buffer behind its own; a last line without line end is left out.
std::string Mirror(const std::string& record) {
    const std::string lines = record.substr(0, record.rfind('\n') + 1);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<files>\n";
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = std::min(lines.size(), at + kLineBuffer - 1);
        const std::size_t lineEnd = lines.find('\n', at);
        if (lineEnd < end) end = lineEnd + 1;
        text += "    ";
        text.append(lines, at, end - at);
        at = end;
    }
    return text + "</files>\n";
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
    if (!platform::ReadBinaryFile(record, bytes)) return;
    const std::string mirror = record.substr(0, record.size() - 3) + "xml";
    WriteWhole(mirror, platform::ToTextMode(Mirror(platform::FromTextMode(bytes))));
}

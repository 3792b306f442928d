/*
 * Turns paths and file texts into the add pipeline's facts: a split name, whether a path is a
 * readable regular file, stat facts as texts, the next version text and sizes parsed from text.
 * LeadingNumber is the shared parser, which clamps instead of overflowing.
 */
#include "operations/adding/file_facts.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "operations/texts/date_time_text.h"
#include "platform/native_file.h"

namespace {

// Leading blanks, an optional sign and the digits up to the first non-digit, the value
// held within [low, high].
std::int64_t LeadingNumber(const char* text, std::int64_t low, std::int64_t high) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        const int digit = *text - '0';
        // The check comes before the multiply, so the value never overflows, and negatives
        // accumulate downward so that low itself is reachable. With high 2147483647 and value
        // 214748364, digit 7 passes (limit 214748364) and digit 8 clamps (limit 214748363).
        if (negative ? value < (low + digit) / 10 : value > (high - digit) / 10) {
            return negative ? low : high;
        }
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

}  // namespace

FileNameParts SplitFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {name, std::string()};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool IsReadableFile(const std::string& path) {
    if (!platform::NativeFileExists(path)) return false;
    std::FILE* file = platform::OpenNativeFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::optional<FileFactTexts> ReadFileFacts(const std::string& path) {
    if (!IsReadableFile(path)) return std::nullopt;
    const std::optional<platform::FileInfo> info = platform::StatNative(path);
    if (!info || info->isDirectory) return std::nullopt;
    return FileFactTexts{std::to_string(info->size), DateTimeText(info->creationTime),
                         DateTimeText(info->writeTime), DateTimeText(info->accessTime)};
}

std::string NextVersionText(const char* found) {
    // The value is clamped to int range and the one is added in 64 bits, so INT_MAX plus one
    // cannot overflow; it exceeds 99999 and gives the error text. No number reads as 0, so the
    // next version is 00001.
    const std::int64_t next = LeadingNumber(found, INT_MIN, INT_MAX) + 1;
    if (next > 99999) return "ERROR version 00001";
    char text[16];
    std::snprintf(text, sizeof text, "%05d", static_cast<int>(next));
    return text;
}

std::int64_t SizeFromText(const char* text) { return LeadingNumber(text, INT64_MIN, INT64_MAX); }

std::uint64_t ByteCountFromText(const char* text) {
    const std::int64_t size = SizeFromText(text);
    // A negative size clamps to 0, so "-12" gives 0.
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

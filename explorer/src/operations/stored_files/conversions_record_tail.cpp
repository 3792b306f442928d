#include "operations/stored_files/conversions_record_tail.h"

#include <array>

namespace {

constexpr std::string_view kEntryEnd = "</file>";
// How each line of an entry begins; the first and the last are the whole line.
constexpr std::array<std::string_view, 4> kLineStarts = {"<file>", "    <id>", "    <fileName>",
                                                         kEntryEnd};

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool IsWholeLine(std::size_t index, std::string_view line) {
    const std::string_view start = kLineStarts[index];
    return index == 0 || index == 3 ? line == start : line.starts_with(start);
}

// Whether rest is an entry begun: its first lines whole as an entry's, the last one, without
// its line feed, as far as it goes.
bool IsEntryBegun(std::string_view rest) {
    for (std::size_t index = 0; index < kLineStarts.size(); ++index) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            const std::string_view line = WithoutCarriageReturn(rest);
            return kLineStarts[index].starts_with(line) || IsWholeLine(index, line);
        }
        if (index == 3 || !IsWholeLine(index, WithoutCarriageReturn(rest.substr(0, end)))) {
            return false;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

// Where the last line that is an entry's end line ends in tail; npos when there is none that
// tail shows from its start.
std::size_t LastEntryEnd(std::string_view tail, bool fromTheStart) {
    for (std::size_t at = tail.rfind(kEntryEnd); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : tail.rfind(kEntryEnd, at - 1)) {
        const bool lineStart = at > 0 ? tail[at - 1] == '\n' : fromTheStart;
        std::string_view after = tail.substr(at + kEntryEnd.size());
        if (after.starts_with('\r')) after.remove_prefix(1);
        if (lineStart && after.starts_with('\n')) return tail.size() - after.size() + 1;
    }
    return std::string_view::npos;
}

}  // namespace

ConversionsRecordTail ScanConversionsRecordTail(std::string_view tail, std::uint64_t start) {
    std::size_t whole = LastEntryEnd(tail, start == 0);
    if (whole == std::string_view::npos) {
        if (start != 0) return {ConversionsRecordTail::Shape::Unreadable, 0};
        whole = 0;
    }
    const std::string_view rest = tail.substr(whole);
    if (rest.empty()) return {ConversionsRecordTail::Shape::Whole, start + whole};
    if (IsEntryBegun(rest)) return {ConversionsRecordTail::Shape::Cut, start + whole};
    return {ConversionsRecordTail::Shape::Unreadable, 0};
}

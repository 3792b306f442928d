#pragma once
// Where the last whole entry of a conversions record ends, read from the record's last bytes.
// An entry is four lines, each ended by a line feed: "<file>", "    <id>" and the stored file,
// "    <fileName>" and the source, "</file>"; a carriage return before a line feed is taken as
// an editor leaves it.
#include <cstdint>
#include <string_view>

struct ConversionsRecordTail {
    enum class Shape {
        Whole,       // it ends with a whole entry, or is empty
        Cut,         // whole entries, then an entry begun and not ended, as a cut append leaves it
        Unreadable,  // it ends in something else
    };
    Shape shape;
    // Whole and Cut: the bytes up to the end of the last whole entry.
    std::uint64_t wholeLength;
};

// The shape of a record whose bytes from offset start on are tail (start 0: the whole record).
// An entry that tail does not hold whole from its start makes the record Unreadable unless
// start is 0.
ConversionsRecordTail ScanConversionsRecordTail(std::string_view tail, std::uint64_t start);

/*
 * Checks whether bytes form well-formed UTF-8 and turns any byte string into showable UTF-8: valid
 * input passes unchanged, anything else is read as Windows-1252 and re-encoded. SequenceLength
 * checks one sequence at a time and IsUtf8 walks the whole string with it. ShownUtf8 and
 * CutToWholeCharacters both decide what to do from that one validity test.
 */
#include "platform/text_encoding.h"

namespace platform {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at bytes[i], or 0.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    // Index k is read only after the bound check below, except for the lead byte at k = 0.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Narrowing the second byte's range rejects overlong forms, surrogates and values past
    // U+10FFFF without decoding; for example, E0 needs A0..BF next.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence that the end of the input cuts short counts as malformed.
    if (i + length > bytes.size()) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!Continuation(at(k))) return 0;
    }
    return length;
}

// Covers only values below 0x10000, in one to three bytes; 0xE9 gives 0xC3 (0xC0 | 3) and then
// 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char16_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        // A single bad sequence anywhere makes the whole input non-UTF-8.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ShownUtf8(std::string_view bytes) {
    if (IsUtf8(bytes)) return std::string(bytes);
    std::string shown;
    shown.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // Bytes outside 0x80..0x9F map to the same code point, so each byte grows to at most three
        // output bytes.
        AppendUtf8(shown, c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : char16_t{c});
    }
    return shown;
}

std::string_view CutToWholeCharacters(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    std::size_t end = maxBytes;
    // In non-UTF-8 input every byte is a whole character, so the cut stays at maxBytes; otherwise
    // end steps back to a lead byte, keeping that character out whole.
    if (IsUtf8(bytes)) {
        while (end > 0 && Continuation(static_cast<unsigned char>(bytes[end]))) --end;
    }
    return bytes.substr(0, end);
}

}  // namespace platform

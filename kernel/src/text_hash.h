#pragma once
// The hash of the readers' tables: eight bytes of the text at a time, since the texts they
// look up (ids, file names, element names) are short.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace NUVKernel::detail {

template <typename Word>
Word LoadWord(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The last n (1 to 7) characters at p as one word: two loads that may overlap, so that no
// character beyond them is read.
inline std::uint64_t LoadTail(const char* p, std::size_t n) {
    if (n >= 4) {
        return std::uint64_t{LoadWord<std::uint32_t>(p + n - 4)} << 32 | LoadWord<std::uint32_t>(p);
    }
    if (n >= 2) {
        return std::uint64_t{LoadWord<std::uint16_t>(p + n - 2)} << 16 | LoadWord<std::uint16_t>(p);
    }
    return static_cast<unsigned char>(*p);
}

// Whether the n characters at a and at b are the same: for the short texts of the readers,
// without a call.
inline bool SameChars(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        if (LoadWord<std::uint64_t>(a) != LoadWord<std::uint64_t>(b)) return false;
    }
    return n == 0 || LoadTail(a, n) == LoadTail(b, n);
}

inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameChars(a.data(), b.data(), a.size());
}

// A hash whose high bits are well mixed, the low ones less so.
inline std::uint64_t HashTextHighBits(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t h = text.size() * kMultiplier;
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) h = (h ^ LoadWord<std::uint64_t>(p)) * kMultiplier;
    if (n > 0) h = (h ^ LoadTail(p, n)) * kMultiplier;
    return h;
}

// A hash whose bits are all well mixed, for tables that index by the low ones.
inline std::uint64_t HashText(std::string_view text) {
    // Every step of HashTextHighBits is one to one: spreading its high bits loses nothing.
    std::uint64_t h = HashTextHighBits(text);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

}  // namespace NUVKernel::detail

/*
 * Checks the text-encoding helpers against tables of byte strings: IsUtf8 and ShownUtf8 must agree
 * on which inputs are well-formed UTF-8, and CutToWholeCharacters must shorten text without
 * splitting a character.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// A string that fails as UTF-8 is shown with every one of its bytes converted, not only the faulty
// ones, as the surrogate and truncated rows show.
TEST(TextEncoding, WellFormedUtf8IsKeptAndEverythingElseIsReadAsWindows1252) {
    struct Case {
        std::string bytes;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"", true, ""},
        {"Projecten", true, "Projecten"},
        {"Caf\xC3\xA9", true, "Caf\xC3\xA9"},
        {"\xF0\x9F\x93\x81", true, "\xF0\x9F\x93\x81"},
        {"Caf\xE9", false, "Caf\xC3\xA9"},
        {"\x93quote\x94", false, "\xE2\x80\x9Cquote\xE2\x80\x9D"},
        {"\x80", false, "\xE2\x82\xAC"},
        {"\xC0\xAF", false, "\xC3\x80\xC2\xAF"},                  // overlong '/'
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
        {"\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // above U+10FFFF
        {"\xC3", false, "\xC3\x83"},                              // cut off
    };
    for (const Case& c : cases) {
        // Streaming the bytes into the failure message identifies which row failed.
        EXPECT_EQ(platform::IsUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(platform::ShownUtf8(c.bytes), c.shown) << c.bytes;
    }
}

TEST(TextEncoding, CutsKeepCharactersWhole) {
    struct Case {
        std::string bytes;
        std::size_t maxBytes;
        std::string kept;
    } cases[] = {
        {"Projecten", 9, "Projecten"},
        {"Projecten", 4, "Proj"},
        {"", 0, ""},
        {"Caf\xC3\xA9", 4, "Caf"},              // the two bytes of e-acute stay together
        {"Caf\xC3\xA9", 5, "Caf\xC3\xA9"},
        {"\xF0\x9F\x93\x81x", 3, ""},
        {"\xF0\x9F\x93\x81x", 4, "\xF0\x9F\x93\x81"},
        {"Caf\xE9\xE9", 4, "Caf\xE9"},          // Windows-1252: one byte, one character
    };
    // With a limit of 3, a four-byte character yields an empty string rather than a partial
    // character, and non-UTF-8 input is cut one byte per character.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CutToWholeCharacters(c.bytes, c.maxBytes), c.kept) << c.bytes << " " << c.maxBytes;
    }
}

}  // namespace

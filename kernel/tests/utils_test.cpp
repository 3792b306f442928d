/*
 * Tests the kernel's helper functions and its release log. The helpers checked are the date string
 * made once and handed out again, string copies independent of their source, the zero-padded
 * attribute buffer, opening a file with the handle stored through a pointer, and the message hook.
 * The log tests check that an enabled name and an unknown name both get one shared stream that
 * discards what is written to it.
 */
#include "nuvcore/utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "nuvcore/release_log.h"

namespace {

using NUVKernel::ReleaseLog;
using NUVKernel::Utils;

TEST(UtilsTest, TodayIsTheUtcDateMadeOnce) {
    char* first = Utils::Today();
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    char expected[48];
    std::snprintf(expected, sizeof expected, "%d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday);
    // Compared with a UTC year-month-day string built from the current time. The second call must
    // answer the very same pointer, so the text is made once and then kept.
    EXPECT_STREQ(first, expected);
    EXPECT_EQ(Utils::Today(), first);
}

TEST(UtilsTest, CloneStringMakesAnIndependentCopy) {
    std::string text = "Archief";
    char* copy = Utils::CloneString(text);
    // Changing the source after the copy leaves the copy unchanged, and an empty source still
    // gives an empty, terminated copy.
    text[0] = 'X';
    EXPECT_STREQ(copy, "Archief");
    EXPECT_STREQ(Utils::CloneString(""), "");
}

// The buffer holds the text and stays zero up to its last byte.
void ExpectZeroFilledCopy(const char* text, std::size_t expectedSize) {
    char* buffer = Utils::CloneAttributeString(text);
    // A null text is treated as empty, so for it only the zero fill is checked.
    std::size_t length = text ? std::strlen(text) : 0;
    EXPECT_EQ(std::memcmp(buffer, text ? text : "", length), 0);
    for (std::size_t i = length; i < expectedSize; ++i) {
        ASSERT_EQ(buffer[i], '\0') << "byte " << i << " of a copy of " << length << " characters";
    }
}

TEST(UtilsTest, CloneAttributeStringIsAtLeastHundredZeroBytes) {
    // Zeros are checked up to byte 100 for null and empty text, up to 101 for ten characters and
    // up to 152 for 150, so a long text is followed by at least two zero bytes.
    ExpectZeroFilledCopy(nullptr, 100);
    ExpectZeroFilledCopy("", 100);
    ExpectZeroFilledCopy("0123456789", 101);
    ExpectZeroFilledCopy(std::string(150, 'a').c_str(), 152);
    EXPECT_EQ(std::strlen(Utils::CloneAttributeString(std::string(150, 'a').c_str())), 150u);
}

TEST(UtilsTest, SafeOpenStoresTheHandleOrNull) {
    // The slot is preset to a non-null value, so the check shows that a failing open writes null
    // into it. On success the slot and the result hold the same handle.
    std::FILE* out = reinterpret_cast<std::FILE*>(1);
    EXPECT_EQ(Utils::SafeOpen(&out, "/nonexistent/x/y", "r"), nullptr);
    EXPECT_EQ(out, nullptr);
    auto path = std::filesystem::temp_directory_path() / "nuv_safeopen_test";
    std::FILE* f = Utils::SafeOpen(&out, path.string(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(out, f);
    std::fclose(f);
    std::filesystem::remove(path);
}

std::string g_lastMessage;
void RecordMessage(const char* text) { g_lastMessage = text; }

TEST(UtilsTest, MessagesGoThroughTheHook) {
    // The hook is reset afterwards so that later tests do not write into the recorder.
    NUVKernel::SetMessageHook(&RecordMessage);
    NUVKernel::ShowMessage("Fout");
    EXPECT_EQ(g_lastMessage, "Fout");
    NUVKernel::SetMessageHook(nullptr);
}

TEST(ReleaseLogTest, EveryStreamDiscardsAndStaysGood) {
    ReleaseLog* log = ReleaseLog::Instance();
    // Instance always answers one object, which m_instance also holds.
    EXPECT_EQ(ReleaseLog::Instance(), log);
    EXPECT_EQ(ReleaseLog::m_instance, log);
    log->LogOn("errors");
    EXPECT_EQ(log->getEnabled().count("errors"), 1u);
    // LogOn and LogOff only change the enabled set. Log answers the same stream for an enabled and
    // an unknown name, and writing to it leaves it good.
    std::ostream& on = log->Log("errors");
    std::ostream& off = log->Log("never");
    EXPECT_EQ(&on, &off);
    EXPECT_EQ(&log->DummyLog("x"), &on);
    on << 42 << " texts " << 3.5 << std::endl;
    EXPECT_TRUE(on.good());
    log->LogOff("errors");
    EXPECT_EQ(log->getEnabled().count("errors"), 0u);
}

TEST(ReleaseLogTest, TimerSwitchReportsThePreviousState) {
    ReleaseLog* log = ReleaseLog::Instance();
    // EnableTimer answers the state before the call, so this first call only sets a known starting
    // state.
    log->EnableTimer(false);
    EXPECT_FALSE(log->EnableTimer(true));
    EXPECT_TRUE(log->EnableTimer(true));
    EXPECT_TRUE(log->TimerEnabled());
    EXPECT_TRUE(log->EnableTimer(false));
    EXPECT_FALSE(log->TimerEnabled());
}

}  // namespace

#include "nuvcore/utils.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "text_pool.h"

namespace NUVKernel {

Utils::Utils() = default;
Utils::~Utils() = default;
Utils& Utils::operator=(const Utils&) { return *this; }

std::FILE* Utils::SafeOpen(std::FILE** out, const std::string& path, const char* mode) {
    std::FILE* f = platform::OpenFile(path, mode);
    if (out) *out = f;
    return f;
}

char* Utils::CloneString(const std::string& text) {
    return detail::PoolCopy(text);
}

char* Utils::Today() {
    // Outside the pool, since it outlives the sessions that ReleaseAllSessions gives back.
    static std::array<char, 32> today = [] {
        platform::CalendarTime now = platform::UtcTime(platform::SystemTimeAsFileTime());
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%d-%02d-%02d", now.year, now.month, now.day);
        return text;
    }();
    return today.data();
}

char* Utils::CloneAttributeString(const char* text) {
    // The pool hands out zeroed memory and the copy holds the whole text: the bounded copy
    // cannot fail here, so the copy-failure message of the original never has cause to show.
    return detail::PoolAttributeCopy(text != nullptr ? text : "");
}

namespace {
void WriteToStandardError(const char* text) {
    std::cerr << text << std::endl;
}
MessageHook g_messageHook = &WriteToStandardError;
}  // namespace

void SetMessageHook(MessageHook hook) {
    g_messageHook = hook ? hook : &WriteToStandardError;
}

void ShowMessage(const char* text) {
    g_messageHook(text);
}

}  // namespace NUVKernel

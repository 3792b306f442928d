#pragma once
// File opening, text copying and the date of the kernel.
#include <cstdio>
#include <string>

#include "nuvcore/export.h"

namespace NUVKernel {

class NUVCORE_API Utils {
public:
    Utils();
    ~Utils();
    Utils& operator=(const Utils&);

    // Opens path with a stdio mode; stores the handle (or null) in out and returns it.
    static std::FILE* SafeOpen(std::FILE** out, const std::string& path, const char* mode);
    // A new NUL-terminated copy of text. Kernel texts are never freed.
    static char* CloneString(const std::string& text);
    // Today's date in UTC as "2014-03-09", made at the first call and kept for the process.
    static char* Today();
    // A zero-filled copy of text at least 100 bytes large (length + 2 bytes above that).
    static char* CloneAttributeString(const char* text);
};

// Kernel messages that need the user's attention (a failed text copy, an over-long attribute
// text) go through this hook. By default the text goes to standard error; the explorer sets
// its own message box.
using MessageHook = void (*)(const char* text);
NUVCORE_API void SetMessageHook(MessageHook hook);
NUVCORE_API void ShowMessage(const char* text);

}  // namespace NUVKernel

/*
 * Turns a session's counters into "UID_" ids and zero-padded document numbers, and maps a number
 * to the folder and path of its stored file. A process-wide mode picks the id width and decides
 * whether folders spread by the number's first six digits or all share one flat folder.
 */
#include "numbering.h"

#include <cstdio>
#include <cstring>

#include "nuvcore/model.h"
#include "text_pool.h"

namespace NUVKernel::detail {
namespace {

NumberingMode g_mode = NumberingFlat;

constexpr const char* kUidPrefix = "UID_";
constexpr char kFlatDocumentFolder[] = "doc\\00\\00\\00\\";
constexpr int kDocumentNumberDigits = 8;

// A pool text of "prefix" + value with at least digits digits.
char* FormatCounter(const char* prefix, int value, int digits, std::size_t minimumSize) {
    char text[32];
    // A value wider than digits prints in full, so digits 5 and value 123456 give "UID_123456".
    int n = std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, value);
    std::size_t size = static_cast<std::size_t>(n) + 1;
    // minimumSize only enlarges the allocation; document numbers ask for 10 bytes.
    if (size < minimumSize) size = minimumSize;
    char* result = PoolAllocate(size);
    std::memcpy(result, text, static_cast<std::size_t>(n));
    return result;
}

}  // namespace

void SetNumberingMode(NumberingMode mode) {
    g_mode = mode;
}

NumberingMode GetNumberingMode() {
    return g_mode;
}

int UidDigits() {
    return g_mode == NumberingDistributed ? 8 : 5;
}

char* MakeUid(session* s) {
    // The counter is raised before formatting, so a session whose counter is 0 gets "UID_00001" in
    // flat mode.
    ++s->uidCounter;
    return FormatCounter(kUidPrefix, s->uidCounter, UidDigits(), 0);
}

char* MakeDocumentNumber(session* s) {
    ++s->documentCounter;
    return FormatCounter("", s->documentCounter, kDocumentNumberDigits, 10);
}

char* MakeDocumentFolder(const char* number) {
    // Outside the pool, since it outlives the sessions that ReleaseAllSessions gives back.
    static char flat[sizeof kFlatDocumentFolder];
    if (flat[0] == '\0') std::memcpy(flat, kFlatDocumentFolder, sizeof flat);
    if (g_mode != NumberingDistributed) return flat;
    return PoolCopy(DocumentFolderText(number).c_str());
}

std::string DocumentFolderText(const char* number) {
    if (g_mode != NumberingDistributed) return kFlatDocumentFolder;
    char digits[7] = "000000";
    if (number != nullptr) {
        // Up to six characters are taken and the rest stay zero, so "1234" gives "123400" and the
        // folder "doc\12\34\00\".
        for (int i = 0; i < 6 && number[i] != '\0'; ++i) digits[i] = number[i];
    }
    char text[32];
    std::snprintf(text, sizeof text, "doc\\%.2s\\%.2s\\%.2s\\", digits, digits + 2, digits + 4);
    return text;
}

std::string NextDocumentNumberText(const session* s) {
    char text[32];
    // This is the counter plus one without storing it, which is the number MakeDocumentNumber
    // gives next.
    std::snprintf(text, sizeof text, "%0*d", kDocumentNumberDigits, s->documentCounter + 1);
    return text;
}

std::string StoredFilePath(const char* projectRoot, const char* path, const char* number) {
    std::string result = projectRoot ? projectRoot : "";
    if (path) result += path;
    if (number) result += number;
    result += ".nuv";
    return result;
}

long ParseFixedNumber(const char* text, const char* prefix, int digits) {
    if (text == nullptr) return -1;
    for (; *prefix != '\0'; ++prefix, ++text) {
        if (*text != *prefix) return -1;
    }
    const char* p = text;
    long value = 0;
    for (int i = 0; i < digits; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        value = value * 10 + (p[i] - '0');
    }
    // The text must end right after the digits: with prefix "UID_" and 5 digits, "UID_00012" gives
    // 12 and "UID_000123" gives -1.
    return p[digits] == '\0' ? value : -1;
}

}  // namespace NUVKernel::detail

#pragma once
// Generated identifiers and document numbers, the process-wide numbering mode that decides
// their form, and the folder scheme of the stored document files.
#include <string>

#include "nuvcore/export.h"

struct session;

namespace NUVKernel::detail {

enum NumberingMode {
    NumberingDistributed = 701,  // marker NEW present: "UID_" + 8 digits, spread-out folders
    NumberingFlat = 702,         // otherwise: "UID_" + 5 digits, all files in one folder
};

// Set by every nuvSetFile; holds for all sessions of the process. Starts as NumberingFlat.
void SetNumberingMode(NumberingMode mode);
NumberingMode GetNumberingMode();

// Number of digits of a "UID_" id in the current mode (8 or 5).
int UidDigits();

// Raises s->uidCounter by one and returns a new text "UID_" + the counter in the current
// mode's width. Beyond the mode's limit the digits grow, so ids stay distinct.
char* MakeUid(session* s);
// Raises s->documentCounter by one and returns the counter as 8 digits with leading zeros.
char* MakeDocumentNumber(session* s);

// The folder of the stored file for a document number under the current mode: in
// NumberingDistributed "doc\" + digits 1-2 + "\" + digits 3-4 + "\" + digits 5-6 + "\",
// in NumberingFlat the shared constant "doc\00\00\00\".
char* MakeDocumentFolder(const char* number);
// The same folder as a text of its own, outside the pool.
std::string DocumentFolderText(const char* number);
// The number MakeDocumentNumber gives next for s, without taking it.
std::string NextDocumentNumberText(const session* s);

// projectRoot + path + number + ".nuv": the stored file of a document.
std::string StoredFilePath(const char* projectRoot, const char* path,
                                       const char* number);

// The number of a text that is exactly prefix + digits decimal digits, or -1.
long ParseFixedNumber(const char* text, const char* prefix, int digits);

}  // namespace NUVKernel::detail

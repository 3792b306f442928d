#pragma once
// Internal helpers of the store writer that the setters share.
#include "nuvcore/model.h"

namespace NUVKernel::detail {

// The one replacement rule for texts of the store: '<' and '>' become '-'.
inline char SanitizedChar(char c) { return (c == '<' || c == '>') ? '-' : c; }

// A new pool copy of text (NULL gives "") with SanitizedChar applied to every character.
char* sanitizeText(const char* text);

}  // namespace NUVKernel::detail

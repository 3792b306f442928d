#pragma once
// Internal helpers of the store writer that the setters share.
#include <string>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// The one replacement rule for texts of the store: '<' and '>' become '-'.
inline char SanitizedChar(char c) { return (c == '<' || c == '>') ? '-' : c; }

// A new pool copy of text (NULL gives "") with SanitizedChar applied to every character.
char* sanitizeText(const char* text);

// The name of the write copy of path: the text after the last '.' replaced by "cpy"; for a
// path without '.', "cpy" follows its first character.
std::string WriteCopyName(const std::string& path);

}  // namespace NUVKernel::detail

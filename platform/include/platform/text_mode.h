#pragma once
// Files written "in text mode" get CR LF line ends; reading in text mode turns CR LF into LF.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace platform {

// Every LF becomes CR LF.
std::string ToTextMode(std::string_view text);
// Every CR LF becomes LF; a lone CR stays.
std::string FromTextMode(std::string_view bytes);

// One character of a stream read in text mode: CR LF comes as LF, a lone CR stays; EOF at
// the end.
int GetTextModeChar(std::FILE* file);

// Whole-file helpers in text mode. Both report failure by false.
bool WriteTextFile(std::string_view path, std::string_view text);
bool ReadTextFile(std::string_view path, std::string& text, PathForm form = PathForm::Model);

// Binary whole-file helpers.
bool WriteBinaryFile(std::string_view path, std::string_view bytes);
bool ReadBinaryFile(std::string_view path, std::string& bytes, PathForm form = PathForm::Model);

}  // namespace platform

#pragma once
// The model's texts are bytes: UTF-8 on this platform, Windows-1252 in archives made under
// Windows. A text is shown as UTF-8 when its bytes are well-formed UTF-8, else as
// Windows-1252.
#include <string>
#include <string_view>

namespace platform {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);
// The bytes as shown, in UTF-8: unchanged when they are UTF-8, else read as Windows-1252.
std::string ShownUtf8(std::string_view bytes);
// The longest start of bytes of at most maxBytes bytes that ends between two characters: in
// well-formed UTF-8 no sequence is split, in Windows-1252 every byte is a character. A text that
// fits comes back whole.
std::string_view CutToWholeCharacters(std::string_view bytes, std::size_t maxBytes);

}  // namespace platform

#pragma once
// Texts from the kernel and other C interfaces, where a text that is not there comes as null.
#include <string>

// The text, or the empty text for null.
inline std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

#pragma once
// Texts from the kernel and other C interfaces, where a text that is not there comes as null.
#include <string>

// The text, or the empty text for null.
inline std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// The text as the kernel's document setters store it: each '<' and '>' is a '-'. A name is
// looked up in this form.
inline std::string StoredText(std::string text) {
    for (char& c : text) {
        if (c == '<' || c == '>') c = '-';
    }
    return text;
}

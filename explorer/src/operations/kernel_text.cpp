/*
 * Turns a C text that may be null into a string, null giving the empty string.
 */
#include "operations/kernel_text.h"

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

/*
 * Converts project-info texts to and from their escaped form. EscapeProjectInfo handles one byte
 * at a time: a character in the reference table becomes its named reference, a byte
 * NeedsNumericReference flags becomes &#n;, and any other byte is copied. ProjectInfoReference
 * reverses one reference: it first tries the table names, then '#' followed by one to three
 * decimal digits with a value from 1 to 255.
 */
#include "project_info_text.h"

namespace NUVKernel::detail {
namespace {

struct NamedReference {
    std::string_view name;
    char character;
};

// The same table serves both directions, so adding an entry changes both escaping and reading.
constexpr NamedReference kNamedReferences[] = {{"amp", '&'}, {"lt", '<'}, {"quot", '"'}};

bool NeedsNumericReference(std::string_view text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Every control byte except the tab is escaped: a newline (10) becomes "&#10;".
    if (c < 0x20) return c != '\t';
    // "--" may not stand in a comment, nor a '-' right before its end "-->".
    return c == '-' && (i + 1 == text.size() || (i > 0 && text[i - 1] == '-'));
}

}  // namespace

std::string EscapeProjectInfo(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const NamedReference* named = nullptr;
        for (const NamedReference& reference : kNamedReferences) {
            if (reference.character == c) named = &reference;
        }
        if (named) {
            out += '&';
            out += named->name;
            out += ';';
        } else if (NeedsNumericReference(text, i)) {
            out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<char> ProjectInfoReference(std::string_view name) {
    for (const NamedReference& reference : kNamedReferences) {
        if (reference.name == name) return reference.character;
    }
    if (name.size() < 2 || name.size() > kLongestProjectInfoReference || name[0] != '#') {
        return std::nullopt;
    }
    int value = 0;
    for (char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    // "#0" and anything above "#255" are rejected, as are non-digit characters such as "#x41".
    if (value < 1 || value > 255) return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(value));
}

}  // namespace NUVKernel::detail

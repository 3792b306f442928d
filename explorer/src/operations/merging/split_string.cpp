/*
 * Splits a text into pieces in one pass. NextDelimiter finds the next delimiter from the current
 * start, and the piece before it is appended, trimmed of trailing blanks when dropBlanks is set.
 * NextStart then moves past that delimiter, or with any past a whole run of delimiter characters.
 * The split ends when no delimiter is left, and the rest is appended as the last piece, or when
 * only delimiters remain after a run.
 */
#include "operations/merging/split_string.h"

namespace {

constexpr std::size_t kBeyond = std::string_view::npos;

std::string_view WithoutTrailingBlanks(std::string_view piece) {
    const std::size_t end = piece.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : piece.substr(0, end + 1);
}

std::size_t NextDelimiter(std::string_view text, std::size_t from, std::string_view delimiters,
                          bool any) {
    // An empty delimiter text delimits nothing.
    if (delimiters.empty()) return std::string_view::npos;
    return any ? text.find_first_of(delimiters, from) : text.find(delimiters, from);
}

// Where the next piece starts after the delimiter at position; kBeyond when nothing follows.
std::size_t NextStart(std::string_view text, std::size_t delimiter, std::string_view delimiters,
                      bool any, bool dropBlanks) {
    // In "a, b," with any and ",", start moves from 1 to 2, then past the blank to 3. After the
    // final "," only delimiters follow, so kBeyond ends the split without an empty piece. Without
    // any, start may equal text.size(), and the next pass appends an empty last piece.
    std::size_t start = any ? text.find_first_not_of(delimiters, delimiter)
                            : delimiter + delimiters.size();
    if (start == std::string_view::npos) return kBeyond;
    while (dropBlanks && start + 1 < text.size() && text[start] == ' ') ++start;
    return start;
}

}  // namespace

void SplitString(std::vector<std::string>& pieces, std::string_view text,
                 std::string_view delimiters, bool any, bool dropBlanks) {
    std::size_t start = 0;
    while (start != kBeyond) {
        const std::size_t delimiter = NextDelimiter(text, start, delimiters, any);
        if (delimiter == std::string_view::npos) {
            // The last piece keeps its trailing blanks, because no delimiter ends it.
            pieces.emplace_back(text.substr(start));
            return;
        }
        std::string_view piece = text.substr(start, delimiter - start);
        pieces.emplace_back(dropBlanks ? WithoutTrailingBlanks(piece) : piece);
        start = NextStart(text, delimiter, delimiters, any, dropBlanks);
    }
}

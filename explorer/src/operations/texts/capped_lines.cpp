/*
 * Builds one capped list: up to kLinesNamed entries, one per line, then a single count line for
 * the rest. With 25 entries it writes 20 lines and then "... en nog 5" followed by what.
 */
#include "operations/texts/capped_lines.h"

std::string CappedLines(const std::vector<std::string>& entries, std::string_view prefix,
                        std::string_view what) {
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < kLinesNamed; ++i) {
        text += prefix;
        text += entries[i];
        text += '\n';
    }
    if (entries.size() > kLinesNamed) {
        text += prefix;
        text += "... en nog " + std::to_string(entries.size() - kLinesNamed);
        text += what;
        text += '\n';
    }
    return text;
}

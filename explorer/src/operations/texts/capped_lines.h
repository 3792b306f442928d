#pragma once
// The lists of a summary message, cut short so that a long list stays a message one can read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A summary names at most this many entries of one list.
inline constexpr std::size_t kLinesNamed = 20;

// The first kLinesNamed entries, each behind prefix and ended by a line feed; past them one
// line, behind prefix too, "... en nog N" followed by what (" bestand(en)", or nothing) for the
// rest.
std::string CappedLines(const std::vector<std::string>& entries, std::string_view prefix = {},
                        std::string_view what = {});

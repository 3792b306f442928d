#pragma once
// The question for paths that are longer than recommended.
#include <string>

// Paths longer than this many bytes may give trouble when files are added.
constexpr std::size_t kRecommendedPathLength = 100;

// True when path has at most 100 bytes, or when the user answers Yes to the question that
// names location, the length and the two choices proceed and otherwise.
bool CheckPathLength(const std::string& path, const std::string& location,
                     const std::string& proceed, const std::string& otherwise);

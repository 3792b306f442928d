#pragma once
// What the add pipeline reads from a file's path and from the file itself, and the texts it
// makes of them.
#include <cstdint>
#include <optional>
#include <string>

struct FileNameParts {
    std::string name;       // the file name without its extension
    std::string extension;  // without the dot; empty when the name has none
};

// The file name of a path as the user gave it (after its last '/'), split at its last '.'
// when that '.' is not the name's first character: a.b.c gives a.b and c, .profile stays
// whole, "x." gives x and no extension.
FileNameParts SplitFileName(const std::string& path);

struct FileFactTexts {
    std::string size;  // decimal byte count
    std::string creationTime;
    std::string modificationTime;
    std::string accessTime;  // "Link File" records it; an added file does not
};

// A regular file that can be opened for reading. Nothing else is ever opened: a pipe would
// block the open, and reading a folder never comes to its end.
bool IsReadableFile(const std::string& path);

// The facts of a regular file that can be opened for reading; none for anything else (a
// folder, a pipe, a device, a missing or unreadable file), which is never opened.
std::optional<FileFactTexts> ReadFileFacts(const std::string& path);

// The version after found, read as the runtime's atoi reads it: at least five digits
// ("0001" gives 00002), and "ERROR version 00001" above 99999.
std::string NextVersionText(const char* found);

// The leading decimal number of a size text (after blanks and a sign, as strtoll reads it),
// 0 without digits, the largest value when it does not fit.
std::int64_t SizeFromText(const char* text);
// The same as a byte count: 0 for a negative number.
std::uint64_t ByteCountFromText(const char* text);

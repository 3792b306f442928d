#pragma once
// The checksum the archive records for a file and compares added files by.
//
// It is the reflected CRC-32 of the polynomial 0xEDB88320 started at 0xFFFFFFFF, taken over
// the file's bytes and one byte 0xFF more, without the final inversion: "abc" gives 75a07822,
// an empty file ffffff. Archives hold checksums made this way, so it must not change.
#include <cstdint>
#include <string>

#include "operations/progress/progress_callback.h"

// The checksum of the file at path (a path as the user gave it), with "Bestand berekenen" and
// a percentage on progress; 0xFFFFFFFF, with no progress after the texts, when the file cannot
// be opened, and 0xFFFFFFFF when it cannot be read to its end. Once progress is cancelled the
// reading stops, and what it gives serves nothing.
std::uint32_t FileCrc32(const std::string& path, IDualProgressCallBack& progress);
// The same value without progress.
std::uint32_t FileCrc32(const std::string& path);

// Lower-case hexadecimal without leading zeros: 75a07822.
std::string ChecksumText(std::uint32_t checksum);

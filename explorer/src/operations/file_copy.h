#pragma once
// A byte-for-byte copy into a file that replaces its target only when the copy is whole, so
// that a failed or stopped copy leaves the old file as it was.
#include <cstdint>
#include <cstdio>
#include <limits>

#include "operations/progress_callback.h"
#include "platform/replacement_file.h"

struct CopyOptions {
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();  // bytes at most
    bool stopOnCancel = false;  // the progress's cancel stops the copy, which then fails
    bool keepExisting = false;  // an existing target stays as it is, and the copy fails
};

// Copies source, from where it stands, into target's new file, giving progress the count of
// bytes written, and commits target. False, with target left as it was, when a read, a write
// or the close fails, when the copy was stopped, or when the commit fails.
bool CopyIntoReplacement(std::FILE* source, platform::ReplacementFile& target,
                         IDualProgressCallBack& progress, const CopyOptions& options);

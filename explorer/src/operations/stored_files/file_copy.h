#pragma once
// A byte-for-byte copy into a file that replaces its target only when the copy is whole, so
// that a failed or stopped copy leaves the old file as it was: on the disk before it takes the
// target's name for the archive's files, without a sync for copies out.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "operations/progress/progress_callback.h"
#include "platform/replacement_file.h"

struct CopyOptions {
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();  // bytes at most
    bool stopOnCancel = false;  // the progress's cancel stops the copy, which then fails
    bool keepExisting = false;  // an existing target stays as it is, and the copy fails
};

// Copies source, from where it stands, to the file at target (the system's own form) as a
// copy program does, putting nothing on the disk: a new file is written under its name and
// removed when the copy fails; a file there already is replaced only by a whole copy. False
// when the copy was not made whole; platform::LastFailure then tells why, unless it was stopped.
bool CopyIntoPlainFile(std::FILE* source, const std::string& target,
                       IDualProgressCallBack& progress, const CopyOptions& options);

// Copies source, from where it stands, into target's new file, giving progress the count of
// bytes written, and commits target. False, with target left as it was, when a read, a write
// or the close fails, when the copy was stopped, or when the commit fails; platform::LastFailure
// then tells why, unless it was stopped.
bool CopyIntoReplacement(std::FILE* source, platform::ReplacementFile& target,
                         IDualProgressCallBack& progress, const CopyOptions& options);

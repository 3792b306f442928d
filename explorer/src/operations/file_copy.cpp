/*
 * Copies a stream into a ReplacementFile's temporary path in blocks of 64 KiB, and commits only
 * when reading, writing and closing all succeed. CopyBytes runs the block loop, while
 * CopyIntoReplacement opens, closes and commits.
 */
#include "operations/file_copy.h"

#include <algorithm>
#include <vector>

#include "operations/progress.h"
#include "platform/native_file.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The bytes of source, up to the limit, written to out. False on a read or write error or
// a cancel.
bool CopyBytes(std::FILE* source, std::FILE* out, IDualProgressCallBack& progress,
               const CopyOptions& options) {
    std::vector<char> block(kBlockSize);
    std::uint64_t written = 0;
    while (written < options.limit) {
        // Each read asks for at most one block, and for less near the limit. With a limit of
        // 100000 bytes, the reads ask for 65536 and then 34464.
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), options.limit - written));
        const std::size_t got = std::fread(block.data(), 1, want, source);
        // A read of 0 bytes ends the loop at end of file or on an error; ferror below tells the
        // two apart.
        if (got == 0) break;
        // Cancel is checked after each read and before its write, and only when stopOnCancel is
        // set.
        if (options.stopOnCancel && progress.IsCancelled()) return false;
        if (std::fwrite(block.data(), 1, got, out) != got) return false;
        // Progress is given the count before this block and the count after it.
        ReportProgress(progress, written, written + got);
        written += got;
    }
    return !std::ferror(source);
}

}  // namespace

bool CopyIntoReplacement(std::FILE* source, platform::ReplacementFile& target,
                         IDualProgressCallBack& progress, const CopyOptions& options) {
    std::FILE* out = platform::OpenNativeFile(target.TempPath(), "wb");
    if (!out) return false;
    const bool copied = CopyBytes(source, out, progress, options);
    // The file is closed even after a failed copy. A failed close fails the copy, since buffered
    // bytes may not have reached the file.
    const bool closed = std::fclose(out) == 0;
    return copied && closed &&
           (options.keepExisting ? target.CommitUnlessExists() : target.Commit());
}

#include "operations/stored_files/file_copy.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "operations/progress/progress.h"
#include "operations/progress/repaint_timer.h"
#include "platform/failure.h"
#include "platform/native_file.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The bytes of source, up to the limit, written to out; a copy that lasts lets the window
// repaint between its blocks. False on a read or write error, which is kept as the last
// failure, or a cancel.
bool CopyBytes(std::FILE* source, std::FILE* out, IDualProgressCallBack& progress,
               const CopyOptions& options) {
    // One block for every copy of the thread, so that many small copies cost no allocation
    // each.
    thread_local std::vector<char> block(kBlockSize);
    RepaintTimer repaint;
    std::uint64_t written = 0;
    while (written < options.limit) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), options.limit - written));
        const std::size_t got = std::fread(block.data(), 1, want, source);
        if (got == 0) break;
        if (options.stopOnCancel && progress.IsCancelled()) return false;
        if (std::fwrite(block.data(), 1, got, out) != got) return platform::Failed();
        ReportProgress(progress, written, written + got);
        written += got;
        if (repaint.Due()) progress.Pump();
    }
    return !std::ferror(source) || platform::Failed();
}

// The copy into out, which it closes; false when the copy or the close failed.
bool CopyIntoFile(std::FILE* source, std::FILE* out, IDualProgressCallBack& progress,
                  const CopyOptions& options) {
    // The copy writes whole blocks: a buffer of the stream's own would only copy them again.
    std::setvbuf(out, nullptr, _IONBF, 0);
    const bool copied = CopyBytes(source, out, progress, options);
    return (std::fclose(out) == 0 || platform::Failed()) && copied;
}

}  // namespace

bool CopyIntoReplacement(std::FILE* source, platform::ReplacementFile& target,
                         IDualProgressCallBack& progress, const CopyOptions& options) {
    std::FILE* out = platform::OpenNativeFile(target.TempPath(), "wb");
    return out && CopyIntoFile(source, out, progress, options) &&
           (options.keepExisting ? target.CommitUnlessExists() : target.Commit());
}

bool CopyIntoPlainFile(std::FILE* source, const std::string& target,
                       IDualProgressCallBack& progress, const CopyOptions& options) {
    // A new file is created here, so that a failed copy removes no file it did not make.
    if (std::FILE* out = platform::OpenNativeFile(target, "wbx")) {
        if (CopyIntoFile(source, out, progress, options)) return true;
        platform::DeleteNativeFile(target);
        return false;
    }
    if (errno != EEXIST) return false;
    platform::ReplacementFile replacement(target, platform::PathForm::Native);
    if (!replacement.IsOpen()) return false;
    std::FILE* out = platform::OpenNativeFile(replacement.TempPath(), "wb");
    return out && CopyIntoFile(source, out, progress, options) && replacement.CommitUnsynced();
}

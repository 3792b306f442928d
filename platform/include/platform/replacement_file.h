#pragma once
// A file written beside its target and put in the target's place in one rename, so that a
// write that fails anywhere leaves the old file whole.
#include <string>
#include <string_view>

#include "platform/path.h"

namespace platform {

class ReplacementFile {
public:
    // Refuses (IsOpen false) when an existing target is a folder or may not be written.
    explicit ReplacementFile(std::string_view target, PathForm form = PathForm::Model);
    ~ReplacementFile();  // deletes the new file unless it was committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return !temp_.empty(); }
    // The new file (native form), to be written completely before Commit.
    const std::string& TempPath() const { return temp_; }
    // Gives the new file the target's permissions and renames it over the target.
    bool Commit();

private:
    std::string target_;  // native form
    std::string temp_;
};

}  // namespace platform

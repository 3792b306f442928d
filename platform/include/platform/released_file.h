#pragma once
// The space of a large file given back in steps. When the last name of a file goes (an unlink,
// or a rename of another file over it) and no process holds it open, the system gives its space
// back inside that one call: on a local disk about half a second for each gigabyte, a pause in
// which work that shows its progress cannot show anything. So such a file is held open while
// its name goes, and then cut back from its end in steps, with a report after each step.
//
// Only a regular file that has no name left and that no other process holds open is cut back:
// a reader elsewhere keeps every byte of it, and so does any other name of it. Every other file
// is let go of at once, as without this.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// released bytes of total given back so far.
using ReleaseReport = std::function<void(std::uint64_t released, std::uint64_t total)>;

class FileToRelease {
public:
    // Smaller files go at once without a noticeable pause.
    static constexpr std::uint64_t kHeldFrom = 64ull << 20;
    static constexpr std::uint64_t kStep = 64ull << 20;

    // Holds the file at path (native form) when it is a regular file of at least kHeldFrom
    // bytes with this one name; otherwise holds nothing.
    explicit FileToRelease(const std::string& path);
    ~FileToRelease();  // lets go of what is left at once
    FileToRelease(const FileToRelease&) = delete;
    FileToRelease& operator=(const FileToRelease&) = delete;

    // The bytes that its release gives back; 0 when nothing is held.
    std::uint64_t Size() const { return size_; }
    // Once its name has gone: cuts the file back in steps, reporting after each, and lets go of
    // it. A file with a name left or open elsewhere is let go of without being cut. Reports at
    // least once, at the end, with released == total.
    void Release(const ReleaseReport& report);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// DeleteFile, with the space of the file given back in steps as report tells.
bool DeleteFileInSteps(std::string_view path, const ReleaseReport& report);

}  // namespace platform

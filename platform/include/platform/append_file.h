#pragma once
// A file that grows by whole entries and may be written by several processes at once: an entry
// is appended while the file's lock is held, all of it or nothing of it, so the file never ends
// inside an entry it did not end inside before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppendFile {
public:
    // Opens path (the system's own form) for appending, creating it when missing. Only a
    // regular file is opened: a link under the name is not followed (ELOOP), and a pipe is
    // not waited for.
    explicit AppendFile(const std::string& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The file's exclusive lock for as long as the lock lives; other processes' locks wait.
    class Lock {
    public:
        explicit Lock(AppendFile& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool Held() const { return held_; }

    private:
        AppendFile& file_;
        bool held_;
    };

    std::optional<std::uint64_t> Size() const;
    // Whether path names this file now, and not another one that took its name, or nothing.
    bool IsNamed(const std::string& path) const;
    // Whether the file has other names too (a hard link, as a copy made with cp -al leaves
    // it), which a change in place would change as well.
    bool Shared() const;
    // Puts a copy of the file's bytes under path, where it is named, written beside and
    // renamed: the other names keep their bytes, and the copy, the file's own, is to be opened
    // anew. For a file whose lock is held.
    bool CopyToOwnFile(const std::string& path) const;
    // Up to count bytes from offset; false on a read error.
    bool ReadAt(std::uint64_t offset, std::size_t count, std::string& bytes) const;
    // Cuts the file to size bytes.
    bool CutTo(std::uint64_t size);
    // bytes at the end of the file, whose size is size now (as read while the lock is held, or
    // known to a writer that alone writes it). When not all of them can be written, the file is
    // cut back to size, and the answer is false.
    bool Append(std::string_view bytes, std::uint64_t size);
    // The file's first count bytes written to out (the system's own form), which is emptied
    // first; the copy is made by the system, without passing through this process.
    bool CopyStartTo(const std::string& out, std::uint64_t count) const;
    // Puts what was appended on the disk.
    bool Sync();

private:
    int fd_ = -1;
};

}  // namespace platform

#pragma once
// A folder reached from a base folder through real folders only: no step below the base is
// followed when it is a symbolic link, so that what is read, removed or renamed in it stays in
// the tree below the base, whatever links a copied or unpacked tree holds. Paths in the
// system's own form.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// What stands under a name: the name itself, never what a link leads to.
enum class EntryKind { Missing, Folder, File, Link, Other };

// Which folder it is, whatever its name: the device and the inode.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct EntryFacts {
    EntryKind kind = EntryKind::Missing;
    FileTime writeTime = 0;
};

class RealFolder {
public:
    // Opens relative ('/' between its steps; "" for base itself) below base. base is taken as
    // it stands, links included; "" is the working directory.
    RealFolder(const std::string& base, const std::string& relative);
    // Opens relative below the open folder from, through real folders only as above; the steps
    // are named from from's path on.
    RealFolder(const RealFolder& from, const std::string& relative);
    ~RealFolder();
    RealFolder(const RealFolder&) = delete;
    RealFolder& operator=(const RealFolder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // When it is not open: the path of the step that stopped the way and what stands there
    // (Folder for one that could not be opened).
    const std::string& StoppedAt() const { return stoppedAt_; }
    EntryKind StoppedKind() const { return stoppedKind_; }
    // The folder it is while it is open.
    std::optional<FolderIdentity> Identity() const;

    // The names of the folder's entries, without "." and "..".
    std::vector<std::string> Names() const;
    EntryFacts Facts(const std::string& name) const;
    // Removes the entry when it is anything but a folder; a link goes, not what it leads to.
    bool RemoveEntry(const std::string& name) const;
    // Removes the entry with everything below it; links in it are removed, never followed.
    bool RemoveTree(const std::string& name) const;
    // Empties the regular file of that name in the folder, or makes it empty where there is
    // none; a link, a pipe, a device or a folder under the name is left as it stands. A file
    // that has other names too (a hard link) is not cut: an empty file of its own takes the
    // name, and the other names keep their bytes.
    bool EmptyFile(const std::string& name) const;
    // Gives the folder's own file of that name (a regular file with no other name) a new
    // last-write time, and nothing else. Whatever else stands under the name but a folder
    // (nothing, a link, a pipe, a file with other names) makes way for an empty file of its
    // own: what a link leads to, and the other names of a file, stay as they are.
    bool TouchFile(const std::string& name) const;
    // A new regular file put under name in one rename, in the place of what stands there
    // unless it is a folder: a link goes, not what it leads to, and a file's other names keep
    // their bytes. It keeps the permissions of a regular file it replaces. fill, when given,
    // writes the new file (open for reading and writing) before the rename; its false, or a
    // failed rename, leaves the name as it was. Answers the new file, open, for the caller to
    // close; -1 when it could not be put there.
    int PutNewFile(const std::string& name, const std::function<bool(int fd)>& fill = {}) const;
    // Renames the entry within the folder unless newName is taken.
    bool RenameUnlessTaken(const std::string& name, const std::string& newName) const;
    // The folder's lock, unless another open folder holds it; it lasts as long as this one.
    bool TryLock() const;
    // Opens the entry of that name in the folder with the flags of open(2), never following a
    // link at the name nor waiting on a pipe; -1 on failure (errno tells why).
    int OpenEntry(const std::string& name, int flags, unsigned mode = 0) const;

private:
    // Walks relative from the folder at (which it closes), named path.
    void Walk(int at, std::string path, const std::string& relative);

    int fd_ = -1;
    std::string path_;  // as base and the steps named it
    std::string stoppedAt_;
    EntryKind stoppedKind_ = EntryKind::Missing;
};

}  // namespace platform

#include "platform/run_sign.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/real_folder.h"

namespace platform {
namespace {

// The prefix of a sign still being made: such a name is never taken for a sign.
constexpr char kMaking = '.';

std::string HostName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "host";
    std::string name(host);
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == '.' || c == ' ') c = '_';
    }
    return name;
}

std::string UniqueName() {
    std::random_device random;
    char letters[17];
    std::snprintf(letters, sizeof letters, "%08x%08x", random(), random());
    return HostName() + "-" + std::to_string(::getpid()) + "-" + letters;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

enum class SignState { Gone, Held, Free };

// Whether the process of the sign still holds it. A sign that cannot be tested counts as held.
SignState StateOf(const RealFolder& folder, const std::string& name) {
    const int fd = folder.OpenEntry(name, O_RDONLY);
    if (fd < 0) return errno == ENOENT ? SignState::Gone : SignState::Held;
    struct stat st {};
    SignState state = SignState::Held;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        state = SignState::Free;
        // Removed while its lock is held here, so that no test at the same moment takes a
        // sign that another process is making for an ended one.
        folder.RemoveEntry(name);
    }
    ::close(fd);
    return state;
}

}  // namespace

RunSign::~RunSign() {
    Remove();
}

bool RunSign::Make(const std::string& base, const std::string& relative,
                   const std::string& prefix) {
    Remove();
    const RealFolder folder(base, relative);
    if (!folder.IsOpen()) return false;
    const std::string name = prefix + UniqueName();
    const std::string making = kMaking + name;
    const int fd = folder.OpenEntry(making, O_RDONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    // Every user who tests the sign must be able to open it, whatever this process's umask.
    ::fchmod(fd, 0644);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !folder.RenameUnlessTaken(making, name)) {
        folder.RemoveEntry(making);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    base_ = base;
    relative_ = relative;
    name_ = name;
    return true;
}

void RunSign::Remove() {
    if (fd_ < 0) return;
    RealFolder(base_, relative_).RemoveEntry(name_);
    ::close(fd_);
    fd_ = -1;
    name_.clear();
}

void RunSign::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    name_.clear();
}

std::vector<std::string> LiveRunSigns(const std::string& base, const std::string& relative,
                                      const std::string& prefix, const std::string& ownName) {
    std::vector<std::string> live;
    const RealFolder folder(base, relative);
    for (const std::string& name : folder.Names()) {
        const bool making = StartsWith(name, kMaking + prefix);
        if ((!making && !StartsWith(name, prefix)) || name == ownName) continue;
        if (StateOf(folder, name) == SignState::Held && !making) live.push_back(name);
    }
    return live;
}

}  // namespace platform

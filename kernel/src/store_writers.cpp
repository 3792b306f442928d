#include "store_writers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>

#include "platform/path.h"
#include "platform/real_folder.h"

namespace NUVKernel::detail {
namespace {

constexpr std::string_view kHeader = "nuv-schrijvers 1";
constexpr std::string_view kLastLine = "laatst";
constexpr std::string_view kKeptLine = "bewaard";
constexpr std::chrono::milliseconds kPoll{20};

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

bool Number(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void ParseLast(const std::vector<std::string_view>& f, StoreWriters& writers) {
    StoreStamp stamp;
    stamp.exists = true;
    if (f.size() != 7 || f[1].empty() || !Number(f[2], stamp.device) ||
        !Number(f[3], stamp.inode) || !Number(f[4], stamp.size) || !Number(f[5], stamp.writeTime) ||
        !Number(f[6], stamp.changeTime)) {
        return;
    }
    writers.lastWriter = f[1];
    writers.lastWritten = stamp;
}

// The file's identity as a kept line records it after its name: device, inode, size and
// last-write time; none when the line does not hold all four.
StoreStamp KeptFile(const std::vector<std::string_view>& f) {
    StoreStamp stamp;
    if (f.size() == 7 && Number(f[3], stamp.device) && Number(f[4], stamp.inode) &&
        Number(f[5], stamp.size) && Number(f[6], stamp.writeTime)) {
        stamp.exists = true;
    }
    return stamp;
}

void ParseKept(const std::vector<std::string_view>& f, StoreWriters& writers) {
    // A kept file's name is one of the store's folder, never a path.
    if ((f.size() != 3 && f.size() != 7) || f[1].empty() || f[2].empty() ||
        f[2].find_first_of("/\\") != std::string_view::npos || f[2] == "." || f[2] == "..") {
        return;
    }
    writers.kept.push_back({std::string(f[1]), std::string(f[2]), KeptFile(f)});
}

// How often a write opens the writers' file anew: after other runs put files of their own
// under its name.
constexpr int kOpenings = 8;

// The number of names of the open file; 0 when it cannot be told.
nlink_t Links(int fd) {
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 ? st.st_nlink : 0;
}

// text at the start of the open file.
bool WriteText(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Sleep(std::chrono::milliseconds time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    struct timespec pause {};
    pause.tv_sec = static_cast<std::time_t>(seconds.count());
    pause.tv_nsec = static_cast<long>(std::chrono::nanoseconds(time - seconds).count());
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::string StoreWritersPath(const std::string& storePath) {
    return storePath + ".schrijvers";
}

std::string FormatStoreWriters(const StoreWriters& writers) {
    std::string text(kHeader);
    text += '\n';
    if (!writers.lastWriter.empty()) {
        const StoreStamp& w = writers.lastWritten;
        text += std::string(kLastLine) + '\t' + writers.lastWriter + '\t' +
                std::to_string(w.device) + '\t' + std::to_string(w.inode) + '\t' +
                std::to_string(w.size) + '\t' + std::to_string(w.writeTime) + '\t' +
                std::to_string(w.changeTime) + '\n';
    }
    for (const StoreWriters::Kept& kept : writers.kept) {
        text += std::string(kKeptLine) + '\t' + kept.writer + '\t' + kept.fileName;
        const StoreStamp& f = kept.file;
        if (f.exists) {
            text += '\t' + std::to_string(f.device) + '\t' + std::to_string(f.inode) + '\t' +
                    std::to_string(f.size) + '\t' + std::to_string(f.writeTime);
        }
        text += '\n';
    }
    return text;
}

StoreWriters ParseStoreWriters(std::string_view text) {
    StoreWriters writers;
    bool headed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A line without its end was cut off by a run killed while it wrote it.
        if (end == std::string_view::npos) break;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!headed) {
            if (line != kHeader) break;
            headed = true;
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        // The first such line is the record's own; a later one is left from a longer record.
        if (fields[0] == kLastLine && writers.lastWriter.empty()) ParseLast(fields, writers);
        if (fields[0] == kKeptLine) ParseKept(fields, writers);
    }
    return writers;
}

StoreWritersFile::~StoreWritersFile() {
    Close();
}

void StoreWritersFile::Close() {
    // Closing the file ends the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    writable_ = false;
}

StoreWritersFile::Taken StoreWritersFile::Take(const std::string& storePath,
                                               std::chrono::milliseconds wait,
                                               IWriteCallBack* progress) {
    const std::string path = platform::NativePath(StoreWritersPath(storePath));
    const std::string folder = platform::FolderOf(path, platform::PathForm::Native);
    const std::string name = platform::FileNameOf(path, platform::PathForm::Native);
    const Turn turn{std::chrono::steady_clock::now() + wait, progress};
    for (int opening = 0; opening < kOpenings; ++opening) {
        Close();
        if (!OpenOwnFile(path)) {
            const std::optional<Taken> made = PutOwnFile(folder, name, turn);
            if (made) return *made;
            continue;  // the project's own file took the name meanwhile
        }
        const Taken taken = WaitForLock(fd_, turn);
        // Without a lock no other name of the file is written through.
        if (taken == Taken::NoLockHere && Links(fd_) != 1) writable_ = false;
        if (taken != Taken::Locked) return taken;
        // Another run put a file of its own in the place of the one locked: its turn is the
        // one that counts.
        if (!NamesOpenFile(path)) continue;
        if (writable_ && Links(fd_) != 1) TakeOwnCopy(folder, name);
        return Taken::Locked;
    }
    return Taken::NoLockHere;
}

bool StoreWritersFile::OpenOwnFile(const std::string& path) {
    // Nothing but a regular file is opened: a device may do something on an open, and the
    // open follows no link and does not wait on a pipe.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    writable_ = fd_ >= 0;
    // Another user's file may be only readable; its lock is the same lock.
    if (fd_ < 0 && errno != ELOOP) fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) Close();
    return fd_ >= 0;
}

std::optional<StoreWritersFile::Taken> StoreWritersFile::PutOwnFile(const std::string& folder,
                                                                    const std::string& name,
                                                                    const Turn& turn) {
    // Runs that find the same stranger there take turns to replace it, on the folder's lock,
    // so that no run's new file takes the place of another's.
    const int lock =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) return Taken::NoLockHere;
    std::optional<Taken> taken = WaitForLock(lock, turn);
    if (taken == Taken::Locked) {
        const platform::RealFolder real(folder, "");
        switch (real.Facts(name).kind) {
        case platform::EntryKind::File: taken.reset(); break;
        case platform::EntryKind::Folder: taken = Taken::NoLockHere; break;
        default:
            // A new record, empty: nothing is read through a link.
            fd_ = real.PutNewFile(name, [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; });
            writable_ = fd_ >= 0;
            if (fd_ < 0) taken = Taken::NoLockHere;
        }
    }
    ::close(lock);
    return taken;
}

void StoreWritersFile::TakeOwnCopy(const std::string& folder, const std::string& name) {
    // The record goes on in a file of its own, locked before it takes the name; the runs
    // waiting for the old one find that it no longer bears the name.
    const std::string text = ReadText();
    const int own = platform::RealFolder(folder, "").PutNewFile(name, [&](int fd) {
        return WriteText(fd, text) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    if (own < 0) {
        writable_ = false;
        return;
    }
    ::close(fd_);
    fd_ = own;
}

bool StoreWritersFile::NamesOpenFile(const std::string& path) const {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd_, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

StoreWritersFile::Taken StoreWritersFile::WaitForLock(int fd, const Turn& turn) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Taken::Locked;
        if (errno != EWOULDBLOCK && errno != EINTR) return Taken::NoLockHere;
        if (std::chrono::steady_clock::now() >= turn.deadline) return Taken::Busy;
        if (turn.progress) turn.progress->CallBack(0);
        Sleep(kPoll);
    }
}

StoreWriters StoreWritersFile::Read() const {
    return ParseStoreWriters(ReadText());
}

std::string StoreWritersFile::ReadText() const {
    std::string text;
    char block[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd_, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(block, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

void StoreWritersFile::Write(const StoreWriters& writers) const {
    // Only the project's own file is written in place.
    if (!writable_ || Links(fd_) != 1) return;
    const std::string text = FormatStoreWriters(writers);
    if (WriteText(fd_, text)) (void)::ftruncate(fd_, static_cast<off_t>(text.size()));
}

std::chrono::milliseconds StoreWriteWait(std::uint64_t storeSize) {
    constexpr std::chrono::milliseconds kFewSeconds{5000};
    // Three files of the store's size at 75 MB/s: 25 MB of the store a second.
    constexpr std::uint64_t kStoreBytesPerSecond = 25'000'000;
    return kFewSeconds + std::chrono::milliseconds(storeSize * 1000 / kStoreBytesPerSecond);
}

}  // namespace NUVKernel::detail

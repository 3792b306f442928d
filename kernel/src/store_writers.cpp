#include "store_writers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>

#include "platform/path.h"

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
    // Closing the file ends the lock.
    if (fd_ >= 0) ::close(fd_);
}

StoreWritersFile::Taken StoreWritersFile::Take(const std::string& storePath,
                                               std::chrono::milliseconds wait,
                                               IWriteCallBack* progress) {
    const std::string path = platform::NativePath(StoreWritersPath(storePath));
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    writable_ = fd_ >= 0;
    // Another user's file may be only readable; its lock is the same lock.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Taken::NoLockHere;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Taken::Locked;
        if (errno != EWOULDBLOCK && errno != EINTR) return Taken::NoLockHere;
        if (std::chrono::steady_clock::now() >= deadline) return Taken::Busy;
        if (progress) progress->CallBack(0);
        Sleep(kPoll);
    }
}

StoreWriters StoreWritersFile::Read() const {
    std::string text;
    char block[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd_, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(block, static_cast<std::size_t>(got));
        at += got;
    }
    return ParseStoreWriters(text);
}

void StoreWritersFile::Write(const StoreWriters& writers) const {
    if (!writable_) return;
    const std::string text = FormatStoreWriters(writers);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
    (void)::ftruncate(fd_, static_cast<off_t>(text.size()));
}

std::chrono::milliseconds StoreWriteWait(std::uint64_t storeSize) {
    constexpr std::chrono::milliseconds kFewSeconds{5000};
    // Three files of the store's size at 75 MB/s: 25 MB of the store a second.
    constexpr std::uint64_t kStoreBytesPerSecond = 25'000'000;
    return kFewSeconds + std::chrono::milliseconds(storeSize * 1000 / kStoreBytesPerSecond);
}

}  // namespace NUVKernel::detail

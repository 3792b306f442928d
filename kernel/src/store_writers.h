#pragma once
// The writers' file beside a store (sys\12.xml gives sys\12.xml.schrijvers): the one lock that
// every program run takes to write the store, and the record of who wrote the store last and
// whose stores were kept beside it.
//
// The file is never removed, so that an operating-system lock on it (flock) is the same lock
// for every run that opens it; the lock ends with the process that holds it, and the file left
// behind by a killed run is no lock. It is written in place only where it is the project's own
// regular file with no other name: a link, a pipe or a second name of another file (a copy of
// the project made with cp -al) under its name makes way for a file of its own, which the run
// that puts it there holds locked before it takes the name. A run that gets its turn on a file
// that no longer bears the name takes its turn on the one that does. Its text is only a record:
// a run that cannot read it keeps every store it finds, and removes none.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nuvcore/callback.h"
#include "store_stamp.h"

namespace NUVKernel::detail {

// The writers' file of the store at storePath.
std::string StoreWritersPath(const std::string& storePath);

struct StoreWriters {
    // The session that last put a store in place (StoreWriterName), and that file as it put it
    // there; lastWriter empty when unknown.
    std::string lastWriter;
    StoreStamp lastWritten;
    // The newest store kept of each session: its writer, the kept file's name in the store's
    // folder, and which file it was when it was kept (exists false when the record does not
    // tell: such a file is never taken for the writer's).
    struct Kept {
        std::string writer;
        std::string fileName;
        StoreStamp file;
    };
    std::vector<Kept> kept;
};

std::string FormatStoreWriters(const StoreWriters& writers);
// What text records; lines it cannot read are passed over.
StoreWriters ParseStoreWriters(std::string_view text);

// The writers' file of a store, locked for as long as it lives.
class StoreWritersFile {
public:
    // NoLockHere: the file system gives no lock (or the file cannot be opened); the write then
    // goes on as it would without other writers, rather than never.
    enum class Taken { Locked, NoLockHere, Busy };

    StoreWritersFile() = default;
    ~StoreWritersFile();
    StoreWritersFile(const StoreWritersFile&) = delete;
    StoreWritersFile& operator=(const StoreWritersFile&) = delete;

    // Opens (creating it when missing) and locks the writers' file of the store at storePath,
    // waiting at most wait while another run holds it and telling progress, when given, with 0
    // meanwhile. Busy when the wait ran out.
    Taken Take(const std::string& storePath, std::chrono::milliseconds wait,
               IWriteCallBack* progress);

    StoreWriters Read() const;
    // Puts writers in the place of the file's text; a failure is not told (see above).
    void Write(const StoreWriters& writers) const;

private:
    struct Turn {
        std::chrono::steady_clock::time_point deadline;
        IWriteCallBack* progress;
    };

    void Close();
    // Opens the file at path when it is a regular file, or creates it; false for anything
    // else under the name (a link, a pipe, a folder), which is not opened.
    bool OpenOwnFile(const std::string& path);
    // Puts a new, empty file of its own, locked, in the place of what stands under name in
    // folder; none when a regular file took the name meanwhile, to be opened as it is.
    std::optional<Taken> PutOwnFile(const std::string& folder, const std::string& name,
                                    const Turn& turn);
    // The open file, locked, has other names too: a copy of it takes the name, locked, and
    // is the one written from now on; where it cannot, nothing is written.
    void TakeOwnCopy(const std::string& folder, const std::string& name);
    bool NamesOpenFile(const std::string& path) const;
    static Taken WaitForLock(int fd, const Turn& turn);
    std::string ReadText() const;

    int fd_ = -1;
    bool writable_ = false;
};

// How long a write waits for another run's write of a store of this size: a few seconds, and
// the time a slow disk takes to write that store, its write copy and a kept copy of it.
std::chrono::milliseconds StoreWriteWait(std::uint64_t storeSize);

}  // namespace NUVKernel::detail

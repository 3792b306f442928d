#pragma once
// The writers' file beside a store (sys\12.xml gives sys\12.xml.schrijvers): the one lock that
// every program run takes to write the store, and the record of who wrote the store last and
// whose stores were kept beside it.
//
// The file is never replaced nor removed, so that an operating-system lock on it (flock) is
// the same lock for every run that opens it; the lock ends with the process that holds it, and
// the file left behind by a killed run is no lock. Its text is only a record: a run that cannot
// read it keeps every store it finds, and removes none.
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
    int fd_ = -1;
    bool writable_ = false;
};

// How long a write waits for another run's write of a store of this size: a few seconds, and
// the time a slow disk takes to write that store, its write copy and a kept copy of it.
std::chrono::milliseconds StoreWriteWait(std::uint64_t storeSize);

}  // namespace NUVKernel::detail

#pragma once
// A zip archive written with minizip: created without a password, each file added under the
// name given, deflated at level 8, or stored as it is when its name says it is compressed
// already. Entries carry the file's modification time in local time; files of 4 GiB or more
// get zip64 entries; a name that is well-formed UTF-8 is marked as UTF-8. Nothing is ever read
// from an archive. A failed write of the archive is kept as the platform layer's last failure.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"

class ZipWriter {
public:
    enum class Result {
        Added,
        Unreadable,  // not a regular file that opens: nothing was written
        ReadFailed,  // reading stopped midway: the archive holds a broken entry
        Failed,      // the library could not write: the archive is broken
    };

    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A new, empty archive at path (a native path), replacing what is there.
    bool Create(const std::string& path);
    // The file at path (native) as the entry name.
    Result Add(const std::string& path, const std::string& name);
    // Finishes the archive; true when every call since Create went well.
    bool Close();

private:
    Result Copy(std::FILE* file, std::uint64_t size, const std::string& name,
                platform::FileTime time);

    void* m_zip = nullptr;  // minizip's zipFile
    bool m_whole = false;
};

// A name ending in ".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz" or ".tgz", in any letter
// case: its file is stored, not deflated again.
bool IsStoredUncompressed(const std::string& name);

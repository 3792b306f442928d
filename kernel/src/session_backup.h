#pragma once
// What the session backup and the read of a store were made of: which file, as it was then.
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace NUVKernel::detail {

// The session backup of the store at storePath has just been copied from the file source; none
// when this process has made none (any more).
void NoteBackupSource(const std::string& storePath,
                      const std::optional<platform::FileInfo>& source);
// The store at storePath has just been read from the file read, and its read copy made of it;
// none when a read with a read copy has begun and not yet made one.
void NoteStoreReadWithCopy(const std::string& storePath,
                           const std::optional<platform::FileInfo>& read);

}  // namespace NUVKernel::detail

#pragma once
// Internal helpers of the store writer that the setters share, and the write itself.
#include <chrono>
#include <optional>

#include "nuvcore/callback.h"
#include "nuvcore/model.h"
#include "nuvcore/nuv_store_writer.h"

namespace NUVKernel::detail {

// The one replacement rule for texts of the store: '<' and '>' become '-'.
inline char SanitizedChar(char c) { return (c == '<' || c == '>') ? '-' : c; }

// A new pool copy of text (NULL gives "") with SanitizedChar applied to every character.
char* sanitizeText(const char* text);

// NUVKernel::WriteStore, waiting for another run's write of the session's own store at most
// lockWait (none: StoreWriteWait of the store's size).
StoreWriteResult WriteStore(const char* path, bool onlyFiltered, IWriteCallBack* progress,
                            std::optional<std::chrono::milliseconds> lockWait);

}  // namespace NUVKernel::detail

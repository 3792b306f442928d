#pragma once
// The process-wide pool that every text the kernel makes comes from, and outside the sanitized
// build every model record (model_records.h). It is never emptied: model texts live for the
// whole process, and none is freed or leaked.
#include <cstddef>
#include <string_view>

namespace NUVKernel::detail {

// size bytes, zero-filled, alive until the process ends.
char* PoolAllocate(std::size_t size);
// size bytes, zero-filled, on a multiple of alignment (a power of two up to 16).
char* PoolAllocateAligned(std::size_t size, std::size_t alignment);
// A NUL-terminated copy of text in the pool.
char* PoolCopy(std::string_view text);
// The copy Utils::CloneAttributeString makes: text and at least 100 zeroed bytes, in the pool.
char* PoolAttributeCopy(std::string_view text);

}  // namespace NUVKernel::detail

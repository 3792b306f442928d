#pragma once
// The process-wide pool that every text the kernel makes comes from, and outside the sanitized
// build every model record (model_records.h). The program never empties it: model texts live
// for the whole process, and none is freed or leaked. Only ReleaseAllSessions gives it back.
//
// Handing out room is a few instructions inline, since a read asks for it several times per
// record; only a new region of the pool takes a call.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace NUVKernel::detail {

// The free room of the pool's current region. Single-threaded, like the kernel's reading.
struct PoolRoom {
    std::uintptr_t next = 0;
    std::uintptr_t end = 0;
};
extern PoolRoom g_poolRoom;

// Room from a new region or, for a large size, a block of its own.
char* PoolAllocateElsewhere(std::size_t size, std::size_t alignment);

// size bytes, zero-filled, on a multiple of alignment (a power of two up to 16).
inline char* PoolAllocateAligned(std::size_t size, std::size_t alignment) {
    const std::uintptr_t at = (g_poolRoom.next + alignment - 1) & ~(alignment - 1);
    if (size == 0 || at + size > g_poolRoom.end) return PoolAllocateElsewhere(size, alignment);
    g_poolRoom.next = at + size;
    return reinterpret_cast<char*>(at);
}

// size bytes, zero-filled, alive until the process ends.
inline char* PoolAllocate(std::size_t size) {
    return PoolAllocateAligned(size, 1);
}

// Gives back every region and block: every text and record that the pool handed out is gone.
void ReleasePool();

// A NUL-terminated copy of text in the pool.
char* PoolCopy(std::string_view text);
// The copy Utils::CloneAttributeString makes: text and at least 100 zeroed bytes, in the pool.
char* PoolAttributeCopy(std::string_view text);

}  // namespace NUVKernel::detail

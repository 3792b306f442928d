#include "text_pool.h"

#include "huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace NUVKernel::detail {
namespace {

// The pool takes large regions of fresh zeroed pages from the system, on huge-page bounds
// and marked for huge pages where the system has them: most of what a read allocates is
// texts, and touching fresh memory costs a page fault per page. Handing out zero-filled texts
// then costs no extra pass over the memory. A text too large for a region gets a block of
// its own.
class TextPool {
public:
    // Room that the free room of the current region cannot give.
    char* Allocate(std::size_t size, std::size_t alignment) {
        if (size == 0) size = 1;
        if (size > kRegionSize / 4) return NewBlock(size);
        PoolRoom& room = g_poolRoom;
        std::uintptr_t at = (room.next + alignment - 1) & ~(alignment - 1);
        if (room.next == 0 || at + size > room.end) {
            room.next = reinterpret_cast<std::uintptr_t>(NewRegion());
            room.end = room.next + kRegionSize;
            at = room.next;
        }
        room.next = at + size;
        return reinterpret_cast<char*>(at);
    }

    void Release() {
        for (void* region : regions_) UnmapHugePages(region, kRegionSize);
        for (void* block : blocks_) std::free(block);
        regions_.clear();
        blocks_.clear();
        g_poolRoom = PoolRoom();
    }

private:
    char* NewBlock(std::size_t size) {
        void* block = std::calloc(size, 1);
        if (!block) throw std::bad_alloc();
        blocks_.push_back(block);
        return static_cast<char*>(block);
    }
    char* NewRegion() {
        void* region = MapHugePages(kRegionSize);
        if (region == nullptr) return NewBlock(kRegionSize);
        regions_.push_back(region);
        return static_cast<char*>(region);
    }

    static constexpr std::size_t kRegionSize = std::size_t{32} << 20;
    std::vector<void*> regions_;
    std::vector<void*> blocks_;  // kept so that the memory stays reachable
};

TextPool& Pool() {
    // Never destroyed: texts stay valid while static destructors of other units run.
    static TextPool* pool = new TextPool();
    return *pool;
}

}  // namespace

PoolRoom g_poolRoom;

char* PoolAllocateElsewhere(std::size_t size, std::size_t alignment) {
    return Pool().Allocate(size, alignment);
}

void ReleasePool() {
    Pool().Release();
}

char* PoolAttributeCopy(std::string_view text) {
    constexpr std::size_t kMinimum = 100;
    if (text.empty()) return PoolAllocate(kMinimum);
    const std::size_t room = text.size() + 1 < kMinimum ? kMinimum : text.size() + 1;
    char* copy = PoolAllocate(room + 1);
    std::memcpy(copy, text.data(), text.size());
    return copy;
}

char* PoolCopy(std::string_view text) {
    char* copy = PoolAllocate(text.size() + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace NUVKernel::detail

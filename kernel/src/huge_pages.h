#pragma once
// Blocks of fresh zeroed memory on huge-page bounds, marked for huge pages where the system
// has them: for the pool's regions and the readers' large tables, which are touched all over
// and would otherwise take a page fault, and an entry of the address cache, every 4 KB.
#include <cstddef>
#include <new>

namespace NUVKernel::detail {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// size bytes (rounded up to whole huge pages), or null when the system gives none.
void* MapHugePages(std::size_t size);
// Gives back a block that MapHugePages gave for size.
void UnmapHugePages(void* block, std::size_t size);

// For containers: blocks of a huge page or more come from MapHugePages, smaller ones from
// the heap.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t size = n * sizeof(T);
        if (size < kHugePage) return static_cast<T*>(::operator new(size));
        void* block = MapHugePages(size);
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) {
        const std::size_t size = n * sizeof(T);
        if (size < kHugePage) {
            ::operator delete(block);
        } else {
            UnmapHugePages(block, size);
        }
    }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace NUVKernel::detail

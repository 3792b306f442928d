/*
 * Maps anonymous memory whose start lies on a huge-page bound and whose length is a whole number
 * of huge pages, then advises the kernel to use huge pages for it.
 */
#include "huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace NUVKernel::detail {
namespace {

std::size_t WholeHugePages(std::size_t size) {
    // Works because kHugePage is a power of two: 3 MB rounds to 4 MB, and 0 stays 0.
    return (size + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* MapHugePages(std::size_t size) {
    // Mapped with a huge page to spare, then cut to the huge-page bounds inside it.
    const std::size_t whole = WholeHugePages(size);
    void* mapped = ::mmap(nullptr, whole + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // Example: a mapping that starts 1 MB past a bound gives block 1 MB in. The 1 MB before block
    // and the spare 1 MB after block + whole are unmapped.
    const std::uintptr_t block = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (block > start) ::munmap(mapped, block - start);
    const std::uintptr_t end = start + whole + kHugePage;
    if (end > block + whole) ::munmap(reinterpret_cast<void*>(block + whole), end - block - whole);
    ::madvise(reinterpret_cast<void*>(block), whole, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(block);
}

void UnmapHugePages(void* block, std::size_t size) {
    ::munmap(block, WholeHugePages(size));
}

}  // namespace NUVKernel::detail

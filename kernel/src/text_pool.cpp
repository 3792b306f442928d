#include "text_pool.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace NUVKernel::detail {
namespace {

// Blocks come from calloc: large zeroed blocks are fresh pages from the system, so handing out
// zero-filled texts costs no extra pass over the memory.
class TextPool {
public:
    char* Allocate(std::size_t size) {
        if (size == 0) size = 1;
        if (size > kBlockSize / 4) return NewBlock(size);
        if (current_ == nullptr || used_ + size > kBlockSize) {
            current_ = NewBlock(kBlockSize);
            used_ = 0;
        }
        char* at = current_ + used_;
        used_ += size;
        return at;
    }

private:
    char* NewBlock(std::size_t size) {
        void* block = std::calloc(size, 1);
        if (!block) throw std::bad_alloc();
        blocks_.push_back(block);
        return static_cast<char*>(block);
    }

    static constexpr std::size_t kBlockSize = 1 << 20;
    std::vector<void*> blocks_;  // kept so that the memory stays reachable
    char* current_ = nullptr;
    std::size_t used_ = 0;
};

TextPool& Pool() {
    // Never destroyed: texts stay valid while static destructors of other units run.
    static TextPool* pool = new TextPool();
    return *pool;
}

}  // namespace

char* PoolAllocate(std::size_t size) {
    return Pool().Allocate(size);
}

char* PoolCopy(std::string_view text) {
    char* copy = PoolAllocate(text.size() + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace NUVKernel::detail

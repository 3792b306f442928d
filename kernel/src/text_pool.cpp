#include "text_pool.h"

#include <cstring>
#include <memory>
#include <vector>

namespace NUVKernel::detail {
namespace {

class TextPool {
public:
    char* Allocate(std::size_t size) {
        if (size == 0) size = 1;
        if (size > kBlockSize / 4) {
            blocks_.push_back(std::make_unique<char[]>(size));  // zero-filled
            return blocks_.back().get();
        }
        if (current_ == nullptr || used_ + size > kBlockSize) {
            blocks_.push_back(std::make_unique<char[]>(kBlockSize));
            current_ = blocks_.back().get();
            used_ = 0;
        }
        char* at = current_ + used_;
        used_ += size;
        return at;
    }

private:
    static constexpr std::size_t kBlockSize = 1 << 16;
    std::vector<std::unique_ptr<char[]>> blocks_;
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

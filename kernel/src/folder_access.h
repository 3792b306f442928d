#pragma once
// A folder of either kind. base_index and sub_index share one layout (as do their parent
// references), so the exported functions that take "a folder" reach its fields at the common
// offsets, without knowing which kind they were given.
#include <cstddef>
#include <cstring>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

#define NUV_SAME_FOLDER_FIELD(field)                                         \
    static_assert(offsetof(base_index, field) == offsetof(sub_index, field), \
                  "folder kinds differ in " #field)
NUV_SAME_FOLDER_FIELD(externalSession);
NUV_SAME_FOLDER_FIELD(id);
NUV_SAME_FOLDER_FIELD(name);
NUV_SAME_FOLDER_FIELD(description);
NUV_SAME_FOLDER_FIELD(parent);
#undef NUV_SAME_FOLDER_FIELD
static_assert(offsetof(base_index_reference, target) == offsetof(sub_index_reference, target),
              "parent references differ");

class FolderView {
   public:
    explicit FolderView(void* folder) : bytes_(static_cast<char*>(folder)) {}

    char* Id() const { return Read<char*>(offsetof(sub_index, id)); }
    char* Name() const { return Read<char*>(offsetof(sub_index, name)); }
    char* Description() const { return Read<char*>(offsetof(sub_index, description)); }
    void SetName(char* name) { Write(offsetof(sub_index, name), name); }
    void SetExternalSession(void* counterpart) {
        Write(offsetof(sub_index, externalSession), counterpart);
    }
    // The target of the first parent reference; NULL for a root.
    void* Parent() const {
        char* ref = Read<char*>(offsetof(sub_index, parent));
        if (!ref) return nullptr;
        void* target;
        std::memcpy(&target, ref + offsetof(sub_index_reference, target), sizeof target);
        return target;
    }

   private:
    template <typename T>
    T Read(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    template <typename T>
    void Write(std::size_t offset, T value) {
        std::memcpy(bytes_ + offset, &value, sizeof value);
    }

    char* bytes_;
};

// The parent of a folder of known kind: the target of its first parent reference.
template <typename Folder>
void* ParentOf(const Folder* folder) {
    return folder->parent ? folder->parent->target : nullptr;
}

}  // namespace NUVKernel::detail

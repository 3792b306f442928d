#pragma once
// Where the records of the model come from. A session's records live until the process ends;
// only the removals that free a record give it back. Every record the kernel (or a test that
// stands in for a reader) makes is made by NewModelRecord and every record it frees is freed
// by DeleteModelRecord, so how records are allocated is decided here alone.
//
// NewModelRecord is never inlined: leak checks tell the records, which are kept on purpose,
// from real leaks by this function's name in the allocation's stack (scripts/lsan.supp).
#include <type_traits>
#include <utility>

namespace NUVKernel::detail {

// A new record: value-initialised without args, else built from args (a constructor, or the
// fields in order for a plain record).
template <typename Record, typename... Args>
[[gnu::noinline]] Record* NewModelRecord(Args&&... args) {
    if constexpr (std::is_constructible_v<Record, Args&&...>) {
        return new Record(std::forward<Args>(args)...);
    } else {
        return new Record{std::forward<Args>(args)...};
    }
}

// Frees a record that NewModelRecord made; null is nothing.
template <typename Record>
void DeleteModelRecord(Record* record) {
    delete record;
}

}  // namespace NUVKernel::detail

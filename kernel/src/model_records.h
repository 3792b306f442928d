#pragma once
// Where the records of the model come from. A session's records live until the process ends;
// only the removals that free a record give it back. Every record the kernel (or a test that
// stands in for a reader) makes is made by NewModelRecord and every record it frees is freed
// by DeleteModelRecord, so how records are allocated is decided here alone.
//
// Outside the sanitized build records come from the pool's regions (text_pool.h), where they
// lie close together without a heap header each, and a freed record is kept for the next of
// its size. With AddressSanitizer each record is a heap allocation of its own, so that the
// sanitizer sees every use of a freed record.
//
// NewModelRecord is never inlined: leak checks tell the records, which are kept on purpose,
// from real leaks by this function's name in the allocation's stack (scripts/lsan.supp).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "text_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#define NUV_RECORDS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUV_RECORDS_ON_THE_HEAP 1
#endif
#endif

namespace NUVKernel::detail {

// The records of one size that were freed, linked through their first bytes.
template <std::size_t Size>
struct FreedRecords {
    static inline void* head = nullptr;
};

// Room for a new record of type Record.
template <typename Record>
void* RecordRoom() {
    static_assert(sizeof(Record) >= sizeof(void*) && alignof(Record) <= 16);
    void*& freed = FreedRecords<sizeof(Record)>::head;
    if (void* room = freed) {
        freed = *static_cast<void**>(room);
        return room;
    }
    return PoolAllocateAligned(sizeof(Record), alignof(Record));
}

// A new record: value-initialised without args, else built from args (a constructor, or the
// fields in order for a plain record).
template <typename Record, typename... Args>
[[gnu::noinline]] Record* NewModelRecord(Args&&... args) {
#ifdef NUV_RECORDS_ON_THE_HEAP
    void* room = ::operator new(sizeof(Record));
#else
    void* room = RecordRoom<Record>();
#endif
    if constexpr (std::is_constructible_v<Record, Args&&...>) {
        return ::new (room) Record(std::forward<Args>(args)...);
    } else {
        return ::new (room) Record{std::forward<Args>(args)...};
    }
}

// Frees a record that NewModelRecord made; null is nothing.
template <typename Record>
void DeleteModelRecord(Record* record) {
#ifdef NUV_RECORDS_ON_THE_HEAP
    delete record;
#else
    if (!record) return;
    record->~Record();
    void*& freed = FreedRecords<sizeof(Record)>::head;
    *reinterpret_cast<void**>(record) = freed;
    freed = record;
#endif
}

}  // namespace NUVKernel::detail

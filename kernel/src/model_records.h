#pragma once
// Where the records of the model come from. A session's records live until the process ends;
// only the removals that free a record give it back, and ReleaseModelRecords all of them at
// once. Every record the kernel (or a test that stands in for a reader) makes is made by
// NewModelRecord and every record it frees is freed by DeleteModelRecord, so how records are
// allocated is decided here alone.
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
    static inline bool tracked = false;  // whether ReleaseModelRecords empties the list
};

// The records that ReleaseModelRecords destroys: on the heap every record, in the pool those
// whose destructor has more to free than the record's own room.
template <typename Record>
constexpr bool kTracked =
#ifdef NUV_RECORDS_ON_THE_HEAP
    true;
#else
    !std::is_trivially_destructible_v<Record>;
#endif

void TrackRecord(void* record, void (*destroy)(void*));
void UntrackRecord(void* record);
void TrackFreedRecords(void** head);

// Destroys every record made and not yet freed and forgets the freed ones: what the model
// held is gone, and the pool's room (ReleasePool) may go with it.
void ReleaseModelRecords();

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

// Destroys a record that NewModelRecord made and gives back its room.
template <typename Record>
void DestroyModelRecord(Record* record) {
#ifdef NUV_RECORDS_ON_THE_HEAP
    delete record;
#else
    record->~Record();
    using Freed = FreedRecords<sizeof(Record)>;
    if (!Freed::tracked) {
        TrackFreedRecords(&Freed::head);
        Freed::tracked = true;
    }
    *reinterpret_cast<void**>(record) = Freed::head;
    Freed::head = record;
#endif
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
    Record* record;
    if constexpr (std::is_constructible_v<Record, Args&&...>) {
        record = ::new (room) Record(std::forward<Args>(args)...);
    } else {
        record = ::new (room) Record{std::forward<Args>(args)...};
    }
    if constexpr (kTracked<Record>) {
        TrackRecord(record, [](void* made) { DestroyModelRecord(static_cast<Record*>(made)); });
    }
    return record;
}

// Frees a record that NewModelRecord made; null is nothing.
template <typename Record>
void DeleteModelRecord(Record* record) {
    if (!record) return;
    if constexpr (kTracked<Record>) UntrackRecord(record);
    DestroyModelRecord(record);
}

}  // namespace NUVKernel::detail

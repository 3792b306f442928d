#pragma once
// Records by id, for the lookups of the reading and the resolution: one open-addressing table
// of the records themselves, compared by their own id texts, byte for byte. A record without
// an id is never found.
//
// The slots come in one block (at most three quarters of them used), which is
// freed whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "huge_pages.h"
#include "text_hash.h"

namespace NUVKernel::detail {

template <typename Record>
class IdTable {
public:
    IdTable() : slots_(kSmallest) {}

    // Room for count records without growing.
    void Reserve(std::size_t count) {
        std::size_t capacity = kSmallest;
        while (capacity * 3 < count * 4) capacity *= 2;
        if (capacity > slots_.size()) rehash(capacity);
    }

    // Adds record, unless a record with an equal id was added before: returns the record that
    // the id names from now on, the first one added with it.
    Record* AddFirst(Record* record) {
        if (record->id == nullptr) return record;
        const std::string_view id(record->id);
        const std::uint32_t hash = Hash(id);
        Slot& slot = slots_[indexOf(id, hash)];
        if (slot.record != nullptr) return slot.record;
        // The slot does not outlive a table that grows.
        place(slot, record, id, hash);
        return record;
    }
    // Adds record; a record with an equal id added before gives way to it.
    void AddLast(Record* record) {
        if (record->id == nullptr) return;
        const std::string_view id(record->id);
        const std::uint32_t hash = Hash(id);
        Slot& slot = slots_[indexOf(id, hash)];
        if (slot.record == nullptr) {
            place(slot, record, id, hash);
        } else {
            slot.record = record;
        }
    }
    // The record that id names, or null.
    Record* Find(const char* id) const {
        return id == nullptr ? nullptr : Find(std::string_view(id));
    }
    Record* Find(std::string_view id) const { return slots_[indexOf(id, Hash(id))].record; }

private:
    // The record, with the hash and the length of its id, so that a lookup reads the record
    // only where both agree.
    struct Slot {
        Record* record = nullptr;
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::size_t kSmallest = 16;

    static std::uint32_t Hash(std::string_view id) {
        return static_cast<std::uint32_t>(HashText(id));
    }
    // The slot that holds id, or the empty one where it belongs.
    std::size_t indexOf(std::string_view id, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.record == nullptr) return at;
            if (slot.hash == hash && slot.length == id.size() &&
                SameChars(slot.record->id, id.data(), id.size())) {
                return at;
            }
        }
    }
    // Fills an empty slot that indexOf gave; grows the table when it is three quarters full.
    void place(Slot& slot, Record* record, std::string_view id, std::uint32_t hash) {
        slot = Slot{record, hash, static_cast<std::uint32_t>(id.size())};
        if (4 * ++count_ > 3 * slots_.size()) rehash(slots_.size() * 2);
    }
    void rehash(std::size_t capacity) {
        std::vector<Slot, HugePageAllocator<Slot>> old(capacity);
        old.swap(slots_);
        const std::size_t mask = capacity - 1;
        for (const Slot& s : old) {
            if (s.record == nullptr) continue;
            std::size_t at = s.hash & mask;
            while (slots_[at].record != nullptr) at = (at + 1) & mask;
            slots_[at] = s;
        }
    }

    std::vector<Slot, HugePageAllocator<Slot>> slots_;  // a power of two of them
    std::size_t count_ = 0;
};

}  // namespace NUVKernel::detail

#pragma once
// The texts a reader meets again and again (dates, states, users, extensions, empty texts),
// kept once: a text equal to one handed out lately is that same text again. Sound because the
// model never writes into a text it read and every setter makes a new copy; a text that is
// written in place (the id of a simple element type) must not come from here.
//
// The table is a fixed number of slots, each holding the last text of its hash: it costs the
// same at any archive size, and a text pushed out only costs a copy the next time it is met.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "text_hash.h"

namespace NUVKernel::detail {

class SharedTexts {
public:
    SharedTexts() : slots_(kSlots) {}

    // The text handed out lately that equals text, else make(text), which is kept.
    template <typename Make>
    char* Get(std::string_view text, Make&& make) {
        const std::uint32_t hash = Hash(text);
        Slot& slot = slots_[hash & (kSlots - 1)];
        if (slot.text && slot.hash == hash && SameText({slot.text, slot.length}, text)) {
            return slot.text;
        }
        slot = Slot{make(text), hash, static_cast<std::uint32_t>(text.size())};
        return slot.text;
    }

private:
    static std::uint32_t Hash(std::string_view text) {
        return static_cast<std::uint32_t>(HashTextHighBits(text) >> 32);
    }

    struct Slot {
        char* text = nullptr;
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
    };
    static constexpr std::size_t kSlots = 1 << 14;
    std::vector<Slot> slots_;
};

}  // namespace NUVKernel::detail

#include "file_name_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "huge_pages.h"
#include "text_hash.h"
#include "walk_pulse.h"

namespace NUVKernel::detail {
namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

bool Carries(const document* doc, const char* name, const char* extension) {
    return std::strcmp(TextOrEmpty(doc->fileName), name) == 0 &&
           std::strcmp(TextOrEmpty(doc->fileExtension), extension) == 0;
}

bool Nameless(const document* doc) {
    return !*TextOrEmpty(doc->fileName) && !*TextOrEmpty(doc->fileExtension);
}

std::uint64_t FileHash(const char* name, const char* extension) {
    return HashText(name) ^ (HashText(extension) * 0x9e3779b97f4a7c15ull);
}

std::uint64_t PointerHash(const document* doc) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(doc);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

std::size_t CapacityFor(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity * 3 < count * 4) capacity *= 2;
    return capacity;
}

// An open-addressing table of slots found by a 64-bit key; a slot once used stays used until
// the table is cleared, so that no slot is ever taken out.
template <typename Slot>
class SlotTable {
public:
    using Slots = std::vector<Slot, HugePageAllocator<Slot>>;

    void Reset(std::size_t count) {
        Slots(CapacityFor(count)).swap(slots_);
        used_ = 0;
    }

    template <typename Matches>
    Slot* Find(std::uint64_t hash, Matches matches) {
        if (slots_.empty()) return nullptr;
        Slot& slot = slots_[indexOf(hash, matches)];
        return slot.used() ? &slot : nullptr;
    }

    // The slot for which matches holds, or a new one that make fills.
    template <typename Matches, typename Make>
    Slot& FindOrAdd(std::uint64_t hash, Matches matches, Make make) {
        if (slots_.empty() || 4 * (used_ + 1) > 3 * slots_.size()) grow();
        Slot& slot = slots_[indexOf(hash, matches)];
        if (!slot.used()) {
            make(slot);
            ++used_;
        }
        return slot;
    }

private:
    template <typename Matches>
    std::size_t indexOf(std::uint64_t hash, Matches matches) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.used() || matches(slot)) return at;
        }
    }

    void grow() {
        Slots old(std::max<std::size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (!s.used()) continue;
            std::size_t at = s.Hash() & mask;
            while (slots_[at].used()) at = (at + 1) & mask;
            slots_[at] = s;
        }
    }

    Slots slots_;
    std::size_t used_ = 0;
};

auto SameHash(std::uint64_t hash) {
    return [hash](const auto& slot) { return slot.hash == hash; };
}
auto SameDocument(const document* doc) {
    return [doc](const auto& slot) { return slot.doc == doc; };
}

class FileNameIndex {
public:
    // Calls visit for every document of s with this name and extension, head first.
    template <typename Visit>
    void ForEach(session* s, const char* name, const char* extension, Visit visit) {
        if (!built_ || head_ != s->documents) Build(s);
        const std::uint64_t hash = FileHash(name, extension);
        const FileSlot* file = files_.Find(hash, SameHash(hash));
        if (file && !AllCarry(*file, hash, name, extension)) {
            Build(s);  // a name changed without notice
            file = files_.Find(hash, SameHash(hash));
        }
        if (!file) return;
        for (std::uint32_t at = file->newest; at != kNone; at = nodes_[at].older) {
            if (Carries(nodes_[at].doc, name, extension)) visit(nodes_[at].doc);
        }
    }

    void Linked(document* doc) {
        if (!built_ || doc->next != head_) {
            built_ = false;
            return;
        }
        head_ = doc;
        Place(doc, ++topStamp_);
    }

    void Unlinked(session* s, document* doc) {
        if (!built_) return;
        PlaceSlot* place = places_.Find(PointerHash(doc), SameDocument(doc));
        if (!place || place->node == kNone) return;
        Unfile(place->node);
        place->node = kNone;
        if (head_ == doc) head_ = s->documents;
    }

    void Renamed(document* doc) {
        if (!built_) return;
        PlaceSlot* place = places_.Find(PointerHash(doc), SameDocument(doc));
        if (!place || place->node == kNone) return;
        Unfile(place->node);
        File(place->node);
    }

private:
    // A document of the list: its place (higher is nearer the head) and, when it has a name,
    // its neighbours among the documents of the same name and extension.
    struct Node {
        document* doc;
        std::uint64_t stamp;
        std::uint64_t hash;
        std::uint32_t newer = kNone;
        std::uint32_t older = kNone;
        bool filed = false;
    };
    // The documents of one name and extension (or of names whose hashes agree), newest first.
    struct FileSlot {
        std::uint64_t hash = 0;
        std::uint32_t newest = kNone;
        std::uint32_t oldest = kNone;
        bool taken = false;
        bool used() const { return taken; }
        std::uint64_t Hash() const { return hash; }
    };
    struct PlaceSlot {
        const document* doc = nullptr;
        std::uint32_t node = kNone;
        bool used() const { return doc != nullptr; }
        std::uint64_t Hash() const { return PointerHash(doc); }
    };

    void Build(session* s) {
        std::size_t count = 0;
        for (document* d = s->documents; d; d = d->next) ++count;
        nodes_.clear();
        nodes_.reserve(count);
        files_.Reset(count);
        places_.Reset(count);
        topStamp_ = count;
        const std::size_t all = count;
        std::size_t placed = 0;
        for (document* d = s->documents; d; d = d->next) {
            Place(d, count--);
            WalkPulse::Walked(++placed, all);
        }
        head_ = s->documents;
        built_ = true;
    }

    // Whether every document filed under the file's hash carries the name, or another name of
    // the same hash.
    bool AllCarry(const FileSlot& file, std::uint64_t hash, const char* name,
                  const char* extension) const {
        for (std::uint32_t at = file.newest; at != kNone; at = nodes_[at].older) {
            if (!Carries(nodes_[at].doc, name, extension) &&
                FileHash(TextOrEmpty(nodes_[at].doc->fileName),
                         TextOrEmpty(nodes_[at].doc->fileExtension)) != hash) {
                return false;
            }
        }
        return true;
    }

    void Place(document* doc, std::uint64_t stamp) {
        const auto node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{doc, stamp, 0});
        places_.FindOrAdd(PointerHash(doc), SameDocument(doc), [doc](PlaceSlot& slot) {
            slot.doc = doc;
        }).node = node;
        File(node);
    }

    // Puts the node among the documents of its document's present name, by its place; a
    // document without name and extension is only placed, since no question ever asks for it.
    void File(std::uint32_t at) {
        Node& node = nodes_[at];
        if (Nameless(node.doc)) return;
        node.hash = FileHash(TextOrEmpty(node.doc->fileName), TextOrEmpty(node.doc->fileExtension));
        FileSlot& file = files_.FindOrAdd(node.hash, SameHash(node.hash), [&](FileSlot& slot) {
            slot.hash = node.hash;
            slot.taken = true;
        });
        node.filed = true;
        std::uint32_t older = file.newest;
        if (file.oldest != kNone && nodes_[file.oldest].stamp > node.stamp) {
            older = kNone;  // the oldest yet, as every document of a list being built
        } else {
            while (older != kNone && nodes_[older].stamp > node.stamp) older = nodes_[older].older;
        }
        const std::uint32_t newer = older == kNone ? file.oldest : nodes_[older].newer;
        node.older = older;
        node.newer = newer;
        (older == kNone ? file.oldest : nodes_[older].newer) = at;
        (newer == kNone ? file.newest : nodes_[newer].older) = at;
    }

    // Takes the node out of the documents of the name it is filed under.
    void Unfile(std::uint32_t at) {
        Node& node = nodes_[at];
        if (!node.filed) return;
        FileSlot* file = files_.Find(node.hash, SameHash(node.hash));
        (node.older == kNone ? file->oldest : nodes_[node.older].newer) = node.newer;
        (node.newer == kNone ? file->newest : nodes_[node.newer].older) = node.older;
        node.newer = node.older = kNone;
        node.filed = false;
    }

    bool built_ = false;
    document* head_ = nullptr;
    std::uint64_t topStamp_ = 0;
    std::vector<Node, HugePageAllocator<Node>> nodes_;
    SlotTable<FileSlot> files_;
    // Every document of the list, with its node (kNone once it left the list).
    SlotTable<PlaceSlot> places_;
};

std::unordered_map<const session*, FileNameIndex>& Indices() {
    static auto* indices = new std::unordered_map<const session*, FileNameIndex>;
    return *indices;
}

FileNameIndex* ExistingIndex(const session* s) {
    auto at = Indices().find(s);
    return at == Indices().end() ? nullptr : &at->second;
}

bool Asked(session* s, const char*& name, const char*& extension) {
    name = TextOrEmpty(name);
    extension = TextOrEmpty(extension);
    return s && (*name || *extension);
}

}  // namespace

document* FirstCurrentWithFile(session* s, const char* name, const char* extension) {
    document* found = nullptr;
    if (!Asked(s, name, extension)) return found;
    Indices()[s].ForEach(s, name, extension, [&](document* doc) {
        if (!found && !doc->newer) found = doc;
    });
    return found;
}

bool HoldsFile(session* s, const char* name, const char* extension) {
    bool held = false;
    if (!Asked(s, name, extension)) return held;
    Indices()[s].ForEach(s, name, extension, [&](document*) { held = true; });
    return held;
}

std::vector<document*> DocumentsWithFile(session* s, const char* name, const char* extension) {
    std::vector<document*> docs;
    if (!Asked(s, name, extension)) return docs;
    Indices()[s].ForEach(s, name, extension, [&](document* doc) { docs.push_back(doc); });
    return docs;
}

void NoteDocumentLinked(session* s, document* doc) {
    if (FileNameIndex* index = ExistingIndex(s)) index->Linked(doc);
}

void NoteDocumentUnlinked(session* s, document* doc) {
    if (FileNameIndex* index = ExistingIndex(s)) index->Unlinked(s, doc);
}

void NoteFileNameChanged(document* doc) {
    for (auto& [s, index] : Indices()) index.Renamed(doc);
}

void ForgetFileNameIndices() {
    Indices().clear();
}

}  // namespace NUVKernel::detail

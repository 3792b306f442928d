#pragma once
// The version-link rule: which document holds the newer copy of the same file.
#include <cstdint>
#include <vector>

#include "huge_pages.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {

// Sets doc->newer from the documents of s (walked from the head, doc itself skipped) and
// points every older copy met on the way at doc. Returns doc->newer.
document* ApplyVersionLinkRule(session* s, document* doc);

// removed has just been taken out of s's document list. The documents of its file that had it
// as their newer copy take the link they would have without it: removed's own newer copy when
// it had one; else (removed was current) the highest version among them is current again and
// the others point at it, and of equal versions the one farthest from the head, which the rule
// leaves current.
void RelinkAfterRemoval(session* s, document* removed);

// The same rule for a reader that links documents one by one as it reads them: Add(doc)
// gives the result ApplyVersionLinkRule would give against the documents added before
// (newest first), but only looks at those with the same file name and extension.
// The file names are the documents' own texts, which must stay as they are while the index
// lives.
class VersionLinkIndex {
   public:
       // Room for count documents without growing.
       void Reserve(std::size_t count);
       document* Add(document* doc);

   private:
       static constexpr std::uint32_t kNone = UINT32_MAX;
       // A document added and the one added before it with the same file (kNone: none).
       struct Added {
           document* doc;
           std::uint32_t previous;
       };
       // One file: part of the hash of its name and extension, and the last document added
       // with it (kNone: an empty slot).
       struct Slot {
           std::uint32_t hash = 0;
           std::uint32_t newest = kNone;
       };
       // The slot of doc's file, or the empty one where it belongs.
       Slot& slotOf(const document* doc, std::uint32_t hash);
       void rehash(std::size_t capacity);

       std::vector<Added, HugePageAllocator<Added>> added_;
       // An open-addressing table, a power of two of slots, at most three quarters of them used.
       std::vector<Slot, HugePageAllocator<Slot>> files_;
       std::size_t fileCount_ = 0;
};

}  // namespace NUVKernel::detail

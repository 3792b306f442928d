#pragma once
// The version-link rule: which document holds the newer copy of the same file.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    document* Add(document* doc);

   private:
    struct FileKey {
        std::string_view name;
        std::string_view extension;
        bool operator==(const FileKey&) const = default;
    };
    struct FileKeyHash {
        std::size_t operator()(const FileKey& key) const;
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // The documents added, and for each the one added before it with the same file (kNone:
    // none); file -> the last document added with it.
    std::vector<document*> added_;
    std::vector<std::uint32_t> previous_;
    std::unordered_map<FileKey, std::uint32_t, FileKeyHash> newestOfFile_;
};

}  // namespace NUVKernel::detail

#pragma once
// The version-link rule: which document holds the newer copy of the same file.
#include <string>
#include <unordered_map>
#include <vector>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// Sets doc->newer from the documents of s (walked from the head, doc itself skipped) and
// points every older copy met on the way at doc. Returns doc->newer.
document* ApplyVersionLinkRule(session* s, document* doc);

// The same rule for a reader that links documents one by one as it reads them: Add(doc)
// gives the result ApplyVersionLinkRule would give against the documents added before
// (newest first), but only looks at those with the same file name and extension.
class VersionLinkIndex {
   public:
    document* Add(document* doc);

   private:
    std::unordered_map<std::string, std::vector<document*>> byFile_;
};

}  // namespace NUVKernel::detail

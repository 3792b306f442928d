#include "version_links.h"

#include <algorithm>
#include <cstring>

#include "file_name_index.h"

namespace NUVKernel::detail {
namespace {

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

bool SameFile(const document* a, const document* b) {
    return std::strcmp(TextOrEmpty(a->fileName), TextOrEmpty(b->fileName)) == 0 &&
           std::strcmp(TextOrEmpty(a->fileExtension), TextOrEmpty(b->fileExtension)) == 0;
}

bool HasFileName(const document* doc) {
    return *TextOrEmpty(doc->fileName) || *TextOrEmpty(doc->fileExtension);
}

// Byte by byte with bytes as signed 8-bit values; a prefix is smaller than the longer text.
int CompareVersions(const char* a, const char* b) {
    a = TextOrEmpty(a);
    b = TextOrEmpty(b);
    for (;; ++a, ++b) {
        if (*a == '\0' || *b == '\0') return (*a != '\0') - (*b != '\0');
        auto x = static_cast<signed char>(*a);
        auto y = static_cast<signed char>(*b);
        if (x != y) return x < y ? -1 : 1;
    }
}

// One step of the walk: true when q is doc's newer copy (the walk stops), else q now points
// at doc.
bool LinkStep(document* q, document* doc) {
    if (CompareVersions(q->version, doc->version) >= 0) return true;
    q->newer = doc;
    return false;
}

}  // namespace

document* ApplyVersionLinkRule(session* s, document* doc) {
    document* newer = nullptr;
    if (HasFileName(doc)) {
        for (document* q = s->documents; q; q = q->next) {
            if (q == doc || !SameFile(q, doc)) continue;
            if (LinkStep(q, doc)) {
                newer = q;
                break;
            }
        }
    }
    doc->newer = newer;
    return newer;
}

void RelinkAfterRemoval(session* s, document* removed) {
    if (!HasFileName(removed)) return;
    const std::vector<document*> sameFile =
        DocumentsWithFile(s, removed->fileName, removed->fileExtension);
    std::vector<document*> pointing;
    for (document* q : sameFile) {
        if (q->newer == removed) pointing.push_back(q);
    }
    if (pointing.empty()) return;
    document* heir = removed->newer;
    if (std::find(sameFile.begin(), sameFile.end(), heir) == sameFile.end()) {
        heir = pointing.front();
        for (document* q : pointing) {
            if (CompareVersions(q->version, heir->version) >= 0) heir = q;
        }
        heir->newer = nullptr;
    }
    for (document* q : pointing) {
        if (q != heir) q->newer = heir;
    }
}

std::size_t VersionLinkIndex::FileKeyHash::operator()(const FileKey& key) const {
    const std::hash<std::string_view> hash;
    return hash(key.name) * 31 + hash(key.extension);
}

document* VersionLinkIndex::Add(document* doc) {
    document* newer = nullptr;
    if (HasFileName(doc)) {
        const auto index = static_cast<std::uint32_t>(added_.size());
        const auto [newest, first] = newestOfFile_.try_emplace(
            FileKey{TextOrEmpty(doc->fileName), TextOrEmpty(doc->fileExtension)}, index);
        std::uint32_t previous = first ? kNone : newest->second;
        newest->second = index;
        added_.push_back(doc);
        previous_.push_back(previous);
        for (std::uint32_t at = previous; at != kNone; at = previous_[at]) {
            if (added_[at] == doc) continue;
            if (LinkStep(added_[at], doc)) {
                newer = added_[at];
                break;
            }
        }
    }
    doc->newer = newer;
    return newer;
}

}  // namespace NUVKernel::detail

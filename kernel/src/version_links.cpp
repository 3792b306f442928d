#include "version_links.h"

#include <cstring>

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

document* VersionLinkIndex::Add(document* doc) {
    document* newer = nullptr;
    if (HasFileName(doc)) {
        std::string key = TextOrEmpty(doc->fileName);
        key += '\0';
        key += TextOrEmpty(doc->fileExtension);
        std::vector<document*>& copies = byFile_[key];
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
            if (*it == doc) continue;
            if (LinkStep(*it, doc)) {
                newer = *it;
                break;
            }
        }
        copies.push_back(doc);
    }
    doc->newer = newer;
    return newer;
}

}  // namespace NUVKernel::detail

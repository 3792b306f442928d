/*
 * Links each document to its newer copy of the same file, where a file is a name plus an
 * extension. ApplyVersionLinkRule scans the whole session list. VersionLinkIndex gets the same
 * result through a hash table that keeps one chain per file. RelinkAfterRemoval repairs the links
 * once a document leaves. Both linkers walk their candidates through LinkStep: the first one met
 * whose version is at least as high becomes doc's newer copy, and each lower one met before it is
 * pointed at doc.
 */
#include "version_links.h"

#include <algorithm>
#include <cstring>

#include "file_name_index.h"
#include "text_hash.h"

namespace NUVKernel::detail {
namespace {

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

bool SameFile(const document* a, const document* b) {
    return std::strcmp(TextOrEmpty(a->fileName), TextOrEmpty(b->fileName)) == 0 &&
           std::strcmp(TextOrEmpty(a->fileExtension), TextOrEmpty(b->fileExtension)) == 0;
}

bool HasFileName(const document* doc) {
    // A document with neither a name nor an extension is never linked and never linked to.
    return *TextOrEmpty(doc->fileName) || *TextOrEmpty(doc->fileExtension);
}

// Byte by byte with bytes as signed 8-bit values; a prefix is smaller than the longer text.
int CompareVersions(const char* a, const char* b) {
    a = TextOrEmpty(a);
    b = TextOrEmpty(b);
    for (;; ++a, ++b) {
        // When either text ends, equal texts give 0 and the longer one is larger: "1.2" against
        // "1.2a" gives 0 - 1 = -1.
        if (*a == '\0' || *b == '\0') return (*a != '\0') - (*b != '\0');
        // Bytes above 0x7f count as negative, so they sort below ASCII; "1.2" beats "1.10" because
        // '2' > '1' at the third byte.
        auto x = static_cast<signed char>(*a);
        auto y = static_cast<signed char>(*b);
        if (x != y) return x < y ? -1 : 1;
    }
}

// One step of the walk: true when q is doc's newer copy (the walk stops), else q now points
// at doc.
bool LinkStep(document* q, document* doc) {
    // An equal version also counts as newer, so the walk stops at it.
    if (CompareVersions(q->version, doc->version) >= 0) return true;
    q->newer = doc;
    return false;
}

// Part of the hash of doc's file name and extension.
std::uint32_t FileHash(const document* doc) {
    // Only the top 32 bits are kept; Slot stores them so that probing skips most string
    // comparisons.
    const std::uint64_t h = HashText(TextOrEmpty(doc->fileName)) * 0x9e3779b97f4a7c15ull +
                            HashText(TextOrEmpty(doc->fileExtension));
    return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

document* ApplyVersionLinkRule(session* s, document* doc) {
    document* newer = nullptr;
    if (HasFileName(doc)) {
        for (document* q = s->documents; q; q = q->next) {
            // Skips doc itself and every document of another file.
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
    // When removed's own newer copy is of the same file, it becomes the heir. Otherwise the
    // highest version among the documents that pointed at removed is chosen, and >= lets the later
    // one in the list win a tie.
    if (std::find(sameFile.begin(), sameFile.end(), heir) == sameFile.end()) {
        heir = pointing.front();
        for (document* q : pointing) {
            if (CompareVersions(q->version, heir->version) >= 0) heir = q;
        }
        // The heir becomes the current copy again.
        heir->newer = nullptr;
    }
    for (document* q : pointing) {
        if (q != heir) q->newer = heir;
    }
}

void VersionLinkIndex::Reserve(std::size_t count) {
    added_.reserve(count);
    std::size_t capacity = 16;
    while (capacity * 3 < count * 4) capacity *= 2;
    if (capacity > files_.size()) rehash(capacity);
}

VersionLinkIndex::Slot& VersionLinkIndex::slotOf(const document* doc, std::uint32_t hash) {
    // The table must have slots before a mask can be taken from its size.
    if (files_.empty()) rehash(16);
    const std::size_t mask = files_.size() - 1;
    // Linear probing; the loop ends because at most three quarters of the slots are used, so an
    // empty one exists.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = files_[at];
        if (slot.newest == kNone) return slot;
        if (slot.hash == hash && SameFile(added_[slot.newest].doc, doc)) return slot;
    }
}

void VersionLinkIndex::rehash(std::size_t capacity) {
    // capacity must be a power of two, because the mask is capacity - 1.
    std::vector<Slot, HugePageAllocator<Slot>> old(capacity);
    old.swap(files_);
    const std::size_t mask = capacity - 1;
    for (const Slot& s : old) {
        if (s.newest == kNone) continue;
        std::size_t at = s.hash & mask;
        while (files_[at].newest != kNone) at = (at + 1) & mask;
        files_[at] = s;
    }
}

document* VersionLinkIndex::Add(document* doc) {
    document* newer = nullptr;
    if (HasFileName(doc)) {
        const auto index = static_cast<std::uint32_t>(added_.size());
        const std::uint32_t hash = FileHash(doc);
        Slot& file = slotOf(doc, hash);
        // The slot now names doc, and doc's entry chains to the document added before it with the
        // same file.
        const std::uint32_t previous = file.newest;
        file = Slot{hash, index};
        added_.push_back({doc, previous});
        // Only a new file adds to the count. The rehash moves the slots, but file is not used
        // after it.
        if (previous == kNone && 4 * ++fileCount_ > 3 * files_.size()) {
            rehash(files_.size() * 2);
        }
        // Walks the same file's documents newest first, matching the session list order.
        for (std::uint32_t at = previous; at != kNone; at = added_[at].previous) {
            // A document added twice is not compared with itself.
            if (added_[at].doc == doc) continue;
            if (LinkStep(added_[at].doc, doc)) {
                newer = added_[at].doc;
                break;
            }
        }
    }
    doc->newer = newer;
    return newer;
}

}  // namespace NUVKernel::detail

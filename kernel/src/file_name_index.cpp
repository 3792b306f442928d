#include "file_name_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace NUVKernel::detail {
namespace {

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

std::string FileKey(const char* name, const char* extension) {
    std::string key = TextOrEmpty(name);
    key += '\0';
    key += TextOrEmpty(extension);
    return key;
}

bool Carries(const document* doc, const char* name, const char* extension) {
    return std::strcmp(TextOrEmpty(doc->fileName), name) == 0 &&
           std::strcmp(TextOrEmpty(doc->fileExtension), extension) == 0;
}

bool Nameless(const document* doc) {
    return !*TextOrEmpty(doc->fileName) && !*TextOrEmpty(doc->fileExtension);
}

class FileNameIndex {
public:
    struct Entry {
        std::uint64_t stamp;  // place in the list: higher is nearer the head
        document* doc;
    };
    using Entries = std::vector<Entry>;  // tail first, so the head's entry is the last
    struct Filed {
        std::uint64_t stamp = 0;
        std::string key;
    };

    // The documents of s with this name and extension, or null.
    const Entries* Lookup(session* s, const char* name, const char* extension) {
        if (!built_ || head_ != s->documents) Build(s);
        const Entries* found = Find(FileKey(name, extension));
        if (found && !AllCarry(*found, name, extension)) {
            Build(s);  // a name changed without notice
            found = Find(FileKey(name, extension));
        }
        return found;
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
        auto at = places_.find(doc);
        if (at == places_.end()) return;
        Unfile(doc, at->second);
        places_.erase(at);
        if (head_ == doc) head_ = s->documents;
    }

    void Renamed(document* doc) {
        if (!built_) return;
        auto at = places_.find(doc);
        if (at == places_.end()) return;
        std::uint64_t stamp = at->second.stamp;
        Unfile(doc, at->second);
        Place(doc, stamp);
    }

private:
    void Build(session* s) {
        byFile_.clear();
        places_.clear();
        std::uint64_t count = 0;
        for (document* d = s->documents; d; d = d->next) ++count;
        topStamp_ = count;
        for (document* d = s->documents; d; d = d->next) Place(d, count--);
        head_ = s->documents;
        built_ = true;
    }

    const Entries* Find(const std::string& key) const {
        auto at = byFile_.find(key);
        return at == byFile_.end() ? nullptr : &at->second;
    }

    static bool AllCarry(const Entries& entries, const char* name, const char* extension) {
        return std::all_of(entries.begin(), entries.end(),
                           [&](const Entry& e) { return Carries(e.doc, name, extension); });
    }

    // Files doc under its present name; a document without name and extension is only
    // placed, since no question ever asks for it.
    void Place(document* doc, std::uint64_t stamp) {
        Filed& filed = places_[doc];
        filed.stamp = stamp;
        filed.key.clear();
        if (Nameless(doc)) return;
        filed.key = FileKey(doc->fileName, doc->fileExtension);
        Entries& entries = byFile_[filed.key];
        auto at = std::upper_bound(entries.begin(), entries.end(), stamp,
                                   [](std::uint64_t s, const Entry& e) { return s < e.stamp; });
        entries.insert(at, Entry{stamp, doc});
    }

    // Takes doc out of the list of the key it is filed under.
    void Unfile(const document* doc, const Filed& filed) {
        auto entries = byFile_.find(filed.key);
        if (entries == byFile_.end()) return;
        Entries& list = entries->second;
        auto at = std::lower_bound(list.begin(), list.end(), filed.stamp,
                                   [](const Entry& e, std::uint64_t s) { return e.stamp < s; });
        if (at != list.end() && at->doc == doc) list.erase(at);
        if (list.empty()) byFile_.erase(entries);
    }

    bool built_ = false;
    document* head_ = nullptr;
    std::uint64_t topStamp_ = 0;
    std::unordered_map<std::string, Entries> byFile_;
    // Every document of the list, with the key it is filed under (empty: none).
    std::unordered_map<const document*, Filed> places_;
};

std::unordered_map<const session*, FileNameIndex>& Indices() {
    static auto* indices = new std::unordered_map<const session*, FileNameIndex>;
    return *indices;
}

FileNameIndex* ExistingIndex(const session* s) {
    auto at = Indices().find(s);
    return at == Indices().end() ? nullptr : &at->second;
}

}  // namespace

document* FirstCurrentWithFile(session* s, const char* name, const char* extension) {
    name = TextOrEmpty(name);
    extension = TextOrEmpty(extension);
    if (!s || (!*name && !*extension)) return nullptr;
    const FileNameIndex::Entries* entries = Indices()[s].Lookup(s, name, extension);
    if (!entries) return nullptr;
    for (auto e = entries->rbegin(); e != entries->rend(); ++e) {
        if (!e->doc->newer) return e->doc;
    }
    return nullptr;
}

bool HoldsFile(session* s, const char* name, const char* extension) {
    name = TextOrEmpty(name);
    extension = TextOrEmpty(extension);
    if (!s || (!*name && !*extension)) return false;
    return Indices()[s].Lookup(s, name, extension) != nullptr;
}

std::vector<document*> DocumentsWithFile(session* s, const char* name, const char* extension) {
    name = TextOrEmpty(name);
    extension = TextOrEmpty(extension);
    std::vector<document*> docs;
    if (!s || (!*name && !*extension)) return docs;
    if (const FileNameIndex::Entries* entries = Indices()[s].Lookup(s, name, extension)) {
        for (auto e = entries->rbegin(); e != entries->rend(); ++e) docs.push_back(e->doc);
    }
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

}  // namespace NUVKernel::detail

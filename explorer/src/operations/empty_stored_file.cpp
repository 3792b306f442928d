/*
 * Empties a stored file by opening it for writing, records a left document's file, number and
 * folder, and answers which recorded files no document of the session names, as a sorted list of
 * paths without repeats.
 */
#include "operations/empty_stored_file.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "platform/file_system.h"

void EmptyStoredFile(const std::string& path) {
    // Opening with "wb" cuts an existing file to length 0 or creates it empty, and the file is
    // closed at once. A failed open returns without effect.
    if (std::FILE* file = platform::OpenFile(path, "wb")) std::fclose(file);
}

LeftStoredFile LeftStoredFileOf(document* doc) {
    return {Text(nuvGetDocumentPath(doc)), Text(doc->number), Text(doc->path)};
}

std::vector<std::string> UnlistedStoredFiles(const std::vector<LeftStoredFile>& left) {
    // Looked up by number, without a text made for each document of the session.
    std::multimap<std::string, const LeftStoredFile*, std::less<>> byNumber;
    for (const LeftStoredFile& f : left) {
        if (!f.file.empty()) byNumber.emplace(f.number, &f);
    }
    // The walk stops as soon as every entry has been matched.
    for (document* d = nuvGetFirstDocument(); d && !byNumber.empty(); d = nuvGetNextDocument(d)) {
        if (!d->number) continue;
        auto [at, end] = byNumber.equal_range(std::string_view(d->number));
        while (at != end) {
            // Only an entry whose number and folder both match the document is erased; an equal
            // number under another folder stays unlisted.
            at = at->second->folder == Text(d->path) ? byNumber.erase(at) : std::next(at);
        }
    }
    // The set yields each file once, sorted by path, even where two entries share one file.
    std::set<std::string> files;
    for (const auto& [number, f] : byNumber) files.insert(f->file);
    return {files.begin(), files.end()};
}

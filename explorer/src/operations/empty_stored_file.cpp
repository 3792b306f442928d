#include "operations/empty_stored_file.h"

#include <cstdio>
#include <map>

#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "platform/file_system.h"

namespace {

std::string PathAndNumberOf(const document* doc) {
    return Text(doc->path) + Text(doc->number);
}

}  // namespace

void EmptyStoredFile(const std::string& path) {
    if (std::FILE* file = platform::OpenFile(path, "wb")) std::fclose(file);
}

LeftStoredFile LeftStoredFileOf(document* doc) {
    return {Text(nuvGetDocumentPath(doc)), PathAndNumberOf(doc)};
}

std::vector<std::string> UnlistedStoredFiles(const std::vector<LeftStoredFile>& left) {
    std::map<std::string, std::string, std::less<>> byName;  // path and number -> file
    for (const LeftStoredFile& f : left) {
        if (!f.file.empty()) byName.emplace(f.pathAndNumber, f.file);
    }
    for (document* d = nuvGetFirstDocument(); d && !byName.empty(); d = nuvGetNextDocument(d)) {
        if (!d->number) continue;
        const auto listed = byName.find(PathAndNumberOf(d));
        if (listed != byName.end()) byName.erase(listed);
    }
    std::vector<std::string> files;
    files.reserve(byName.size());
    for (auto& entry : byName) files.push_back(std::move(entry.second));
    return files;
}

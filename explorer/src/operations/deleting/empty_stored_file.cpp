/*
 * Empties the stored files of documents that have left the project, and picks out which of those
 * files no document of the current session still names. LeftStoredFileOf records, for each left
 * document, its file, number and folder path. UnlistedStoredFiles matches those records against
 * the session's documents by number and folder, and answers each unmatched file once, sorted by
 * path. EmptyStoredFiles then empties those files through a real folder of the project's doc
 * folder, reopening a folder only when the next file lies in another one. It answers the files it
 * left standing because something other than a regular file stands under their name.
 */
#include "operations/deleting/empty_stored_file.h"

#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/stored_files/doc_folder.h"
#include "platform/path.h"
#include "platform/real_folder.h"

namespace {

// True for any kind but a regular file or an absent one. A missing name is not reported, while a
// link, a folder or any other entry means the file was left standing.
bool IsNoFile(platform::EntryKind kind) {
    return kind != platform::EntryKind::File && kind != platform::EntryKind::Missing;
}

}  // namespace

std::vector<std::string> EmptyStoredFiles(const std::vector<LeftStoredFile>& files,
                                          const std::function<void(std::size_t emptied)>& emptied) {
    std::vector<std::string> leftStanding;
    std::string openedFolder;
    std::unique_ptr<platform::RealFolder> folder;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LeftStoredFile& left = files[i];
        // The file is the project folder, then the folder, then the number's name.
        const std::string name = left.number + ".nuv";
        // The file's path must end in the folder followed by the number's name and be longer than
        // that. For example, folder "x\" and number "17" give "x\17.nuv", so "P\doc\x\17.nuv"
        // passes. A path that does not end so is skipped, but it is still counted for emptied.
        const std::string below = left.folder + name;
        if (left.file.size() > below.size() && left.file.ends_with(below)) {
            const std::string folderPath = platform::FolderOf(left.file);
            // Only a change of folder reopens. Files of one folder that follow each other share
            // one RealFolder, and a failed open (null folder) skips every following file of that
            // same folder without trying again.
            if (folderPath != openedFolder) {
                const std::shared_ptr<const DocFolder> doc = DocFolderHolding(left.file);
                std::string fault;
                folder = doc ? doc->OpenFolderOf(left.file, fault) : nullptr;
                openedFolder = folderPath;
            }
            // A failed EmptyFile is reported only when what stands there is no file. It is
            // reported in the system's form of the path; any other failure is passed over
            // silently.
            if (folder && !folder->EmptyFile(name) && IsNoFile(folder->Facts(name).kind)) {
                leftStanding.push_back(SystemPathOfDocFile(left.file));
            }
        }
        // Told for every file, skipped ones included, so emptied runs from 1 to files.size().
        emptied(i + 1);
    }
    return leftStanding;
}

LeftStoredFile LeftStoredFileOf(document* doc) {
    return {Text(nuvGetDocumentPath(doc)), Text(doc->number), Text(doc->path)};
}

std::vector<LeftStoredFile> UnlistedStoredFiles(const std::vector<LeftStoredFile>& left,
                                                const std::function<void()>& going) {
    // going is told once per 65536 documents walked.
    constexpr std::size_t kDocumentsPerTell = 1 << 16;
    // Looked up by number, without a text made for each document of the session.
    std::multimap<std::string, const LeftStoredFile*, std::less<>> byNumber;
    for (const LeftStoredFile& f : left) {
        // An entry without a file can never be emptied, so it is not looked up.
        if (!f.file.empty()) byNumber.emplace(f.number, &f);
    }
    std::size_t walked = 0;
    for (document* d = nuvGetFirstDocument(); d && !byNumber.empty(); d = nuvGetNextDocument(d)) {
        if (going && ++walked % kDocumentsPerTell == 0) going();
        if (!d->number) continue;
        auto [at, end] = byNumber.equal_range(std::string_view(d->number));
        while (at != end) {
            // Every entry with this number and this document's folder is still listed, so it is
            // erased and its file keeps its bytes. An entry with the same number but another
            // folder stays. The walk ends early once the map is empty.
            at = at->second->folder == Text(d->path) ? byNumber.erase(at) : std::next(at);
        }
    }
    std::map<std::string, LeftStoredFile> files;
    // Keyed by file, so a file that two entries hold comes out once, the first in number order,
    // and the files come out sorted by path, which keeps the files of one folder next to each
    // other for EmptyStoredFiles.
    for (const auto& [number, f] : byNumber) files.try_emplace(f->file, *f);
    std::vector<LeftStoredFile> unlisted;
    unlisted.reserve(files.size());
    for (auto& [file, f] : files) unlisted.push_back(std::move(f));
    return unlisted;
}

/*
 * Turns document names into file-system names and message labels, and hands out target paths for a
 * save job's copies that do not collide. TargetNames keeps every path it has given out in
 * m_claimed, so one TargetNames must serve the whole job. ClaimFile and ClaimFolder both go
 * through Claim, which checks that set first and the disk second.
 */
#include "operations/copies/copy_names.h"

#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "platform/native_file.h"

namespace {

// Messages list at most this many documents.
constexpr std::size_t kLabelsShown = 20;

}  // namespace

std::string FileSystemName(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        if (c == '\\' || c == '/') c = '_';
    }
    // Slashes are already replaced at this point, so "a/b" is "a_b"; here "" becomes "_" and ".."
    // becomes "_..", so the result never names the folder itself or its parent.
    if (result.empty() || result == "." || result == "..") result.insert(0, 1, '_');
    return result;
}

bool IsSlot(document* doc) {
    return Text(nuvGetDocumentFileName(doc)).empty();
}

std::string CopyName(document* doc) {
    std::string name = Text(nuvGetDocumentFileName(doc));
    const std::string extension = Text(nuvGetDocumentFileExtension(doc));
    if (!extension.empty()) name += "." + extension;
    return name;
}

std::string DocumentLabel(document* doc) {
    return CopyName(doc) + " (" + Text(nuvGetDocumentUniqueId(doc)) + ")";
}

std::string LabelLines(const std::vector<std::string>& labels) {
    std::string text;
    // Example: 25 labels give 20 lines and then a last line with 5, the count past kLabelsShown.
    for (std::size_t i = 0; i < labels.size() && i < kLabelsShown; ++i) text += "\n" + labels[i];
    if (labels.size() > kLabelsShown) {
        text += "\nen nog " + std::to_string(labels.size() - kLabelsShown) + " andere";
    }
    return text;
}

std::string TargetNames::ClaimFile(const std::string& folder, const std::string& name) {
    return Claim(folder, name, false);
}

std::string TargetNames::ClaimFolder(const std::string& folder, const std::string& name) {
    return Claim(folder, name, true);
}

std::string TargetNames::Claim(const std::string& folder, const std::string& name, bool isFolder) {
    std::string candidate = name;
    for (;;) {
        const std::string path = folder + candidate;
        bool taken = m_claimed.count(path) > 0;
        if (!taken) {
            const auto there = platform::StatNative(path);
            // For a folder, only a non-directory is in the way, so an existing folder is reused.
            // For a file, a directory is always in the way, and an existing file is too unless its
            // path is exactly m_confirmed.
            taken = there && (isFolder ? !there->isDirectory
                                       : there->isDirectory || path != m_confirmed);
        }
        if (!taken) {
            m_claimed.insert(path);
            return candidate;
        }
        // Each retry puts one more '_' in front, giving "a.pdf", "_a.pdf", "__a.pdf". The loop
        // ends only on a free path, and only that path is recorded in m_claimed.
        candidate.insert(0, 1, '_');
    }
}

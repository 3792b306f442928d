/*
 * Copies documents' stored files out as ordinary files, either a folder's whole subtree rebuilt as
 * native folders or a selection into one folder. Both paths send each document through
 * ExportDocument, which claims a unique name in m_names, copies with m_copy reporting to
 * m_progress, and logs the entry. SaveFolder must fill m_folderDocuments before counting and
 * walking. Finish then closes the logs and syncs the file system once, only if a copy succeeded.
 */
#include "operations/saving/save_copies.h"

#include <unordered_set>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/copies/document_copy.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/project/project_state.h"
#include "operations/saving/save_job_state.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/sync_waiting.h"

namespace {

const IndexPaths::Children& FetchChildren(IndexPaths::Children& children) {
    NUVKernel::GetAllIndexListChildren(children);
    return children;
}

std::string NativeFolderOf(const std::string& path) {
    return platform::FolderOf(path, platform::PathForm::Native);
}

// Gives "a" as "a/" and leaves "a/" unchanged, so names can be appended directly.
std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

bool CopyForSaveJob(const std::string& storedFile, const std::string& target, document* doc,
                    IDualProgressCallBack& progress) {
    return CopyDocumentFile(storedFile, target, doc, progress);
}

// m_paths is built from m_children after FetchChildren fills it; this relies on m_children being
// declared before m_paths.
SaveJob::SaveJob(SaveJobBar& bar, StoredFileCopy copy)
    : m_progress(bar), m_copy(std::move(copy)), m_paths(FetchChildren(m_children)),
      m_logs(saveInfoPath) {}

void SaveJob::SaveFolder(void* folder, const std::string& target) {
    NUVKernel::GetDocumentsInAllFolders(m_folderDocuments);
    // The local log goes in the folder holding target, not inside it.
    m_logs.OpenLocalSavedFilesLog(NativeFolderOf(target));
    platform::CreateNativeDirectory(target);
    m_progress.Start(CountDocumentsInSubtree(folder));
    ExportIndexSubtree(folder, WithSlash(target));
    Finish(target);
}

void SaveJob::SaveSelection(const std::vector<document*>& docs, const std::string& chosenPath) {
    m_names = TargetNames(chosenPath);
    const std::string folder = NativeFolderOf(chosenPath);
    // A single saved document gets no local log.
    const bool localLog = docs.size() >= 2;
    if (localLog) m_logs.OpenLocalSavedFilesLog(folder);
    m_progress.Start(static_cast<int>(docs.size()));
    for (document* doc : docs) {
        ExportDocument(doc, folder);
        m_progress.Advance();
    }
    // An empty folder means chosenPath named no folder, so the current directory is synced.
    Finish(folder.empty() ? "." : folder);
}

void SaveJob::Finish(const std::string& folder) {
    m_logs.Finish();
    // The window keeps painting while the disk writes.
    if (m_copied && !platform::SyncFileSystemWaiting(folder, [this] { m_progress.Pump(); })) {
        // The cause is read straight after the failed sync, before anything else can overwrite it.
        m_problems.push_back("De kopieen in " + folder +
                             " konden niet op de schijf worden vastgelegd" +
                             FailureCauseSuffix(platform::LastFailure()) + ".");
    }
}

std::vector<std::string> SaveJob::Problems() const {
    std::vector<std::string> problems = m_logs.Problems();
    problems.insert(problems.end(), m_problems.begin(), m_problems.end());
    return problems;
}

void SaveJob::ExportIndexSubtree(void* folder, const std::string& targetFolder) {
    struct Pending {
        void* folder;
        std::string target;
    };
    std::vector<Pending> pending{{folder, targetFolder}};
    std::unordered_set<const void*> seen;
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        // A folder reached twice is exported only once, so neither a cycle nor a shared child
        // repeats copies.
        if (!seen.insert(next.folder).second) continue;
        auto documents = m_folderDocuments.find(next.folder);
        if (documents != m_folderDocuments.end()) {
            for (document* doc : documents->second) {
                ExportDocument(doc, next.target);
                m_progress.Advance();
            }
        }
        auto children = m_children.find(next.folder);
        if (children == m_children.end()) continue;
        // Claimed and made in the kernel's child order, walked in that order from the stack.
        std::vector<Pending> below;
        for (void* child : children->second) {
            const std::string name =
                m_names.ClaimFolder(next.target, FileSystemName(Text(nuvGetIndexListName(child))));
            platform::CreateNativeDirectory(next.target + name);
            below.push_back({child, next.target + name + "/"});
        }
        // Children A, B, C are pushed as C, B, A, so A is popped first.
        pending.insert(pending.end(), std::make_move_iterator(below.rbegin()),
                       std::make_move_iterator(below.rend()));
    }
}

int SaveJob::CountDocumentsInSubtree(void* folder) const {
    int count = 0;
    std::vector<const void*> pending{folder};
    std::unordered_set<const void*> seen;
    while (!pending.empty()) {
        const void* next = pending.back();
        pending.pop_back();
        // Uses the same seen rule as ExportIndexSubtree, so the count matches the documents it
        // advances over.
        if (!seen.insert(next).second) continue;
        auto documents = m_folderDocuments.find(next);
        if (documents != m_folderDocuments.end()) count += static_cast<int>(documents->second.size());
        auto children = m_children.find(next);
        if (children != m_children.end()) pending.insert(pending.end(), children->second.begin(), children->second.end());
    }
    return count;
}

void SaveJob::ExportDocument(document* doc, const std::string& folder) {
    if (IsSlot(doc)) return;
    const std::string name = m_names.ClaimFile(folder, FileSystemName(CopyName(doc)));
    // The global exportPath tracks the copy currently being made.
    exportPath = folder + name;
    const std::string stored = Text(nuvGetDocumentPath(doc));
    const SavedCopy copy{platform::NativePath(stored), name, folder};
    // A document with no stored path is reported as not saved, with the copy-out cause, rather
    // than attempted.
    if (stored.empty() || !m_copy(stored, exportPath, doc, m_progress)) {
        m_notSaved.push_back(DocumentLabel(doc) + FailureCauseSuffix(CopyOutFailure(stored)));
        return;
    }
    // Makes Finish sync the disk.
    m_copied = true;
    const std::string entry = SavedFileEntry(doc, copy, m_paths);
    m_logs.WriteSavedFileEntry(entry);
    m_logs.AppendToProjectLog(entry);
}

void ReportSaveJob(const std::vector<std::string>& notSaved,
                   const std::vector<std::string>& problems) {
    std::string text;
    if (!notSaved.empty())
        text = "De volgende documenten zijn niet opgeslagen:\n" + LabelLines(notSaved);
    // Problems follow the not-saved list, separated by blank lines.
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n\n") + problem;
    if (!text.empty()) fw::ShowMessageBox(text, MB_OK | MB_ICONWARNING);
}

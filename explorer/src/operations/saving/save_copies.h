#pragma once
// Saving copies of stored files out of the archive: the documents of a folder with every
// folder below it, rebuilt as a tree of ordinary folders, or a selection of documents into one
// folder. The copies are the user's files: written as a copy program writes them, put on the
// disk once at the end of the job. Each copy made whole is recorded in the saved-files logs;
// the documents whose copy failed, and logs that could not be written, are named at the end.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "operations/copies/copy_names.h"
#include "operations/saving/index_paths.h"
#include "operations/saving/save_job_progress.h"
#include "operations/saving/saved_files_log.h"

struct document;

// Copies a stored file to target; true when the copy was made whole.
using StoredFileCopy = std::function<bool(const std::string& storedFile, const std::string& target,
                                          document* doc, IDualProgressCallBack& progress)>;

// The job's copy: CopyDocumentFile reporting to the job's bar.
bool CopyForSaveJob(const std::string& storedFile, const std::string& target, document* doc,
                    IDualProgressCallBack& progress);

class SaveJob {
public:
    explicit SaveJob(SaveJobBar& bar, StoredFileCopy copy = CopyForSaveJob);

    // saveMode 'e': the folder's documents into target (a folder, made when missing), and every
    // folder below it as a sub-folder of the same name, to any depth. The local log lies beside
    // target.
    void SaveFolder(void* folder, const std::string& target);
    // saveMode 'f': the documents into the folder of chosenPath under their own names; the
    // file chosenPath names may be replaced, no other. Two or more get a local log there.
    void SaveSelection(const std::vector<document*>& docs, const std::string& chosenPath);

    // The documents whose copy failed, as DocumentLabel gives them with the cause, in the order
    // they came.
    const std::vector<std::string>& NotSaved() const { return m_notSaved; }
    // What else went wrong: logs that could not be written, copies that could not be put on
    // the disk.
    std::vector<std::string> Problems() const;

private:
    // The document's copy into folder (ending in '/') and its log entries. Documents without
    // a stored file are passed over.
    void ExportDocument(document* doc, const std::string& folder);
    // The folder's documents into targetFolder, then each child folder as a sub-folder.
    void ExportIndexSubtree(void* folder, const std::string& targetFolder);
    // The number of documents that ExportIndexSubtree copies for folder.
    int CountDocumentsInSubtree(void* folder) const;
    // The logs finished and the copies made put on the disk, in one sync of folder's file
    // system.
    void Finish(const std::string& folder);

    SaveJobProgress m_progress;
    StoredFileCopy m_copy;
    IndexPaths::Children m_children;
    IndexPaths m_paths;
    SavedFilesLogs m_logs;
    TargetNames m_names;
    std::unordered_map<const void*, std::vector<document*>> m_folderDocuments;
    std::vector<std::string> m_notSaved;
    std::vector<std::string> m_problems;
    bool m_copied = false;
};

// The one message after a job whose copies did not all succeed or that had problems; nothing
// when all went well.
void ReportSaveJob(const std::vector<std::string>& notSaved,
                   const std::vector<std::string>& problems);

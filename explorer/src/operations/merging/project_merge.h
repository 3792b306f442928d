#pragma once
// Merging another project folder, the merge input, into the open project (ownSession). The
// two folder trees must have the same shape and names; then every document is copied through
// the kernel, which files each copy in the matching folders, and its stored file is copied
// into the open project's store. The store file is not written: the copies stay in memory
// until the next store write. The merge input gains its read copy, unless a session of its own
// has one (its session backup is there), and nothing else but the merge's sign as a run on it
// (program_runs.h), for as long as the merge reads it and copies its stored files: a run of the
// input that closes meanwhile empties none of the files the merge read as listed.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DocFolder;
class IDualProgressCallBack;
class ProjectRunSign;
struct document;
struct session;

class ProjectMerge {
public:
    // folder: the merge input's project folder, as the folder browser gave it.
    explicit ProjectMerge(std::string folder);
    ~ProjectMerge();

    // Reads the merge input into otherSession. False, with the message, when the folder is the
    // open project's own (told by what it is, whatever way leads there), when its doc folder is
    // a link that is not followed (doc_folder.h; its fault is named), when no project could be
    // read whole from the folder, or when its store or systematics is there but not a regular
    // file (which is named), and then nothing of it is read.
    bool Open();
    // Whether the two folder trees fit together, compared by position with every child folder
    // counted; each folder of the merge input compared gets its counterpart. False after the
    // message of the first difference.
    bool Fits();
    // Copies every document of the merge input with its stored file, a regular file inside
    // the merge input's folder only. A document whose type the open project lacks, or defines
    // otherwise, is skipped with a message. A copy whose stored file does not reach the store
    // whole (none in the input, a full disk, its number's file there already, made by another
    // program run) is taken out of the open project again, so that no document names a stored
    // file the merge did not write. The documents not merged so, and those that lost a folder,
    // are named in one message at the end, twenty of each at most.
    void CopyDocuments(IDualProgressCallBack& progress);

    // True when the subtrees of own (of ownSession) and other (of otherSession) differ, after
    // the message that tells how.
    bool CompareIndexSubtrees(void* own, void* other);

    session* otherSession = nullptr;

private:
    using Children = std::unordered_map<const void*, std::vector<void*>>;
    struct Copy;

    // Every document of the merge input copied by the kernel but those skipped with a message.
    std::vector<Copy> CopyThroughKernel(IDualProgressCallBack& progress);
    // The copies' stored files. The copies left without one are taken out of the open project
    // and out of copies; answers their names, each with why. The open project must be current.
    std::vector<std::string> StoreFiles(std::vector<Copy>& copies, IDualProgressCallBack& progress);
    // The stored file of the copy, copied in; false, with the system's cause where there is one,
    // when it was not.
    bool StoreFile(const Copy& copy, IDualProgressCallBack& progress, int& cause) const;
    // The file path (model form) leads to, reached in the merge input's doc folder as Open found
    // it, when it is a regular file inside the merge input's folder or that doc folder, whatever
    // links lead there; empty otherwise, so that nothing from elsewhere is copied in.
    std::string InsideInput(const std::string& path) const;
    bool TreesFit();
    bool RootsFit(const std::vector<void*>& own, const std::vector<void*>& other,
                  const char* countMessage);
    // Whether the open project has a type for a copy of doc whose element lines begin with
    // those of doc's own type, so that every value travels by its line number to its field.
    bool TypeFits(document* doc);

    std::string m_folder;
    std::unique_ptr<DocFolder> m_inputDoc;
    std::unique_ptr<ProjectRunSign> m_inputSign;
    std::string m_inputFolder;  // the merge input's folder with every link resolved, ending in '/'
    Children m_ownChildren;
    Children m_otherChildren;
    // The line layout of the open project's document types by description.
    std::unordered_map<std::string, std::vector<std::string>> m_ownLayouts;
    std::unordered_map<const void*, bool> m_typeFits;
};

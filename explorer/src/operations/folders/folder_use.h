#pragma once
// Whether a folder is in use: its child folders counted whatever the folder filter shows, and
// the documents, shown or not, that refer to it. Free of Qt, so plain tools can call it.
#include <unordered_set>

// While it lives, the current session lists every child folder (filter kind 0); its end puts
// the session's kind back. The session current at its start must be current at its end.
class AllChildFolders {
public:
    AllChildFolders();
    ~AllChildFolders();
    AllChildFolders(const AllChildFolders&) = delete;
    AllChildFolders& operator=(const AllChildFolders&) = delete;

private:
    int m_mode;
};

// Whether any document of the current session, shown or not, refers to the folder as its
// base-index or a sub-index folder.
bool ReferredToByDocument(void* folder);
// Every folder that some document of the current session, shown or not, refers to: one walk
// of the documents for any number of questions.
std::unordered_set<const void*> FoldersReferredToByDocuments();

#pragma once
// The document of a document template: a title, a path name, and the views that show it.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/cmd_target.h"

class CSingleDocTemplate;
class CView;

// A file open for a document's Serialize.
class CArchive {
public:
    enum Mode { load, store };
    CArchive(std::FILE* file, Mode mode) : m_file(file), m_mode(mode) {}
    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    std::FILE* File() const { return m_file; }

private:
    std::FILE* m_file;
    Mode m_mode;
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Opens the file for reading and, when it is not empty, lets Serialize load it. A file
    // that cannot be opened is reported ("Failed to open document.") and answers FALSE.
    virtual BOOL OnOpenDocument(const char* path);
    virtual void Serialize(CArchive& archive);
    // Destroys the frames that show the document, then the document. A frame's destruction
    // may run the event loop (a message box); a close asked for meanwhile does nothing.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual BOOL SaveModified() { return TRUE; }

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_pathName; }
    // Takes the path as a full path (relative to the working directory), makes the file's
    // name the title and, with addToRecentList, enters the path in the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToRecentList = true);
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return m_views; }
    // Lets the frames show the title anew.
    void UpdateFrameCounts();

    CSingleDocTemplate* m_pDocTemplate = nullptr;
    bool m_bAutoDelete = true;

private:
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    bool m_closing = false;
    std::vector<CView*> m_views;
};

#pragma once
// The single-document template: one document, one frame, made from resource ids and the
// classes of the program. Its string resource holds, separated by '\n': the window title,
// the document name, the new-document name, the filter name and extension, the registry type
// id and the type name.
#include <functional>
#include <string>

#include "framework/win_types.h"

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
public:
    enum DocStringIndex {
        windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName
    };

    CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> makeDocument,
                       std::function<CFrameWnd*()> makeFrame, std::function<CView*()> makeView);
    virtual ~CSingleDocTemplate();

    UINT GetResourceId() const { return m_resourceId; }
    bool GetDocString(std::string& text, DocStringIndex index) const;
    CDocument* GetOnlyDocument() const { return m_document; }
    CFrameWnd* GetFrame() const;

    // path null: a new document. Otherwise the document opens the file. The first call also
    // makes the frame (the application's main window) and its views; every call then gives
    // the views their initial update. Answers the document, or null on failure.
    virtual CDocument* OpenDocumentFile(const char* path, bool addToRecentList = true);
    void CloseAllDocuments();

    void RemoveDocument(CDocument* document);
    // The class of view the template names; the frame decides whether it makes one.
    const std::function<CView*()>& ViewFactory() const { return m_makeView; }

private:
    void SetDefaultTitle(CDocument* document);
    CFrameWnd* CreateNewFrame(CDocument* document);

    UINT m_resourceId;
    std::string m_docStrings;
    std::function<CDocument*()> m_makeDocument;
    std::function<CFrameWnd*()> m_makeFrame;
    std::function<CView*()> m_makeView;
    CDocument* m_document = nullptr;
};

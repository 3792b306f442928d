/*
 * Implements the single-document template. The constructor loads the resource string, and
 * GetDocString picks its '\n'-separated parts by index. OpenDocumentFile keeps the one document
 * after SaveModified, or makes one; it finds the frame through the document's views or makes one
 * with LoadFrame. It then starts the document new or from a file, and on failure undoes only what
 * that call created. The template and the document point at each other, and each side clears the
 * other's pointer when it is destroyed.
 */
#include "framework/doc_template.h"

#include "framework/application.h"
#include "framework/document.h"
#include "framework/frame_window.h"
#include "framework/resources.h"
#include "framework/view.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> makeDocument,
                                       std::function<CFrameWnd*()> makeFrame,
                                       std::function<CView*()> makeView)
    : m_resourceId(resourceId),
      m_docStrings(fw::LoadString(resourceId)),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // This keeps the document from calling RemoveDocument on a template that no longer exists.
    if (m_document) m_document->m_pDocTemplate = nullptr;
}

bool CSingleDocTemplate::GetDocString(std::string& text, DocStringIndex index) const {
    // An empty part counts as absent and answers false.
    text = fw::SubString(m_docStrings, static_cast<int>(index));
    return !text.empty();
}

CFrameWnd* CSingleDocTemplate::GetFrame() const {
    if (!m_document) return nullptr;
    // The frame of the first view that has one.
    for (CView* view : m_document->Views()) {
        if (CFrameWnd* frame = view->GetParentFrame()) return frame;
    }
    return nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
    if (m_document == document) m_document = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) {
    std::string title;
    if (!GetDocString(title, docName)) title = "Untitled";
    document->SetTitle(title);
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* document) {
    CFrameWnd* frame = m_makeFrame();
    if (!frame) return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    // A frame that cannot be made deletes itself.
    return frame->LoadFrame(m_resourceId, &context) ? frame : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool addToRecentList) {
    bool createdDocument = false;
    CDocument* document = m_document;
    if (document) {
        // If SaveModified refuses, for example when the user cancels, the document and frame stay
        // as they are.
        if (!document->SaveModified()) return nullptr;
    } else {
        document = m_makeDocument();
        if (!document) return nullptr;
        // The back-pointer is set at once, so deleting the document on failure clears m_document
        // through RemoveDocument.
        document->m_pDocTemplate = this;
        m_document = document;
        createdDocument = true;
    }
    CFrameWnd* frame = GetFrame();
    bool createdFrame = false;
    if (!frame) {
        frame = CreateNewFrame(document);
        if (!frame) {
            if (createdDocument) delete document;
            return nullptr;
        }
        createdFrame = true;
    }
    // Only what this call made is destroyed; a document or frame from earlier calls is left in
    // place.
    auto fail = [&]() -> CDocument* {
        if (createdFrame) frame->DestroyWindow();
        if (createdDocument) delete document;
        return nullptr;
    };
    if (!path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) return fail();
    } else {
        document->SetModifiedFlag(false);
        if (!document->OnOpenDocument(path)) return fail();
        // The path is set only after a successful load, and it also sets the title from the file
        // name.
        document->SetPathName(path, addToRecentList);
    }
    CWinApp* app = AfxGetApp();
    // The first frame made becomes the main window when there is none yet.
    if (createdFrame && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    frame->InitialUpdateFrame(document, false);
    return document;
}

void CSingleDocTemplate::CloseAllDocuments() {
    // OnCloseDocument may delete the document; its destructor then sets m_document to null.
    if (m_document) m_document->OnCloseDocument();
}

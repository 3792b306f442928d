/*
 * Keeps a document's views, title and path, and reaches its frames through those views. FramesOf
 * collects each distinct frame once, so title updates and closing touch every frame only once.
 * Opening runs Serialize only for a non-empty file. Closing destroys the frames and clears the
 * contents, and with m_bAutoDelete it deletes the document, whose destructor detaches the views
 * and the template.
 */
#include "framework/document.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/doc_template.h"
#include "framework/frame_window.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "framework/prompts.h"
#include "framework/view.h"

namespace {

std::vector<CFrameWnd*> FramesOf(const std::vector<CView*>& views) {
    std::vector<CFrameWnd*> frames;
    for (CView* view : views) {
        CFrameWnd* frame = view->GetParentFrame();
        // Views without a frame are skipped, and repeated frames keep the position of their first
        // appearance.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            frames.push_back(frame);
        }
    }
    return frames;
}

}  // namespace

CDocument::~CDocument() {
    // Views still pointing at this document are cleared so that none is left pointing at a deleted
    // document.
    for (CView* view : m_views) view->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
    std::FILE* file = platform::OpenNativeFile(path ? path : "", "rb");
    if (!file) {
        fw::ShowMessageBox("Failed to open document.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(true);
    // The size is measured so that an empty file skips Serialize and leaves the contents just
    // deleted.
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size > 0) {
        CArchive archive(file, CArchive::load);
        Serialize(archive);
    }
    std::fclose(file);
    SetModifiedFlag(false);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::OnCloseDocument() {
    // A close asked for while frames are being destroyed returns here.
    if (m_closing) return;
    m_closing = true;
    for (CFrameWnd* frame : FramesOf(m_views)) frame->DestroyWindow();
    DeleteContents();
    if (m_bAutoDelete) {
        // Nothing may touch members after delete this, so the function returns at once.
        delete this;
        return;
    }
    m_closing = false;
}

void CDocument::SetTitle(const std::string& title) {
    m_title = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const std::string& path, bool addToRecentList) {
    // The path is made absolute first, so the title and the recent-file entry both come from the
    // full path.
    m_pathName = platform::AbsolutePath(path, platform::PathForm::Native);
    SetTitle(platform::FileNameOf(m_pathName, platform::PathForm::Native));
    if (addToRecentList && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_pathName);
}

void CDocument::AddView(CView* view) {
    // A view already listed is not added twice, but its document pointer is still set.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateFrameCounts() {
    for (CFrameWnd* frame : FramesOf(m_views)) frame->OnUpdateFrameTitle();
}

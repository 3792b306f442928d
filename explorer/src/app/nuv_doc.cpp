#include "app/nuv_doc.h"

#include "operations/add_file.h"

BOOL CNuvDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

BOOL CNuvDoc::OnOpenDocument(const char* path) {
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    SetTitle("Demonstrator");
    AddFileToProject(path);
    return TRUE;
}

void CNuvDoc::Serialize(CArchive&) {
    SetTitle("Demonstrator");
}

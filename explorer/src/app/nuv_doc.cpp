#include "app/nuv_doc.h"

#include "operations/adding/add_file.h"
#include "operations/adding/file_facts.h"
#include "operations/kernel_text.h"

BOOL CNuvDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

BOOL CNuvDoc::OnOpenDocument(const char* path) {
    const std::string file = Text(path);
    // Only a file that can be read is opened; anything else still goes to the add pipeline,
    // which counts it and names it when the batch ends.
    if (!IsReadableFile(file)) {
        AddFileToProject(file);
        return FALSE;
    }
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    AddFileToProject(path);
    return TRUE;
}

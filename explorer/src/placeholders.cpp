// Operations whose own files come later. Each placeholder goes when its real definition comes.
#include "add_file.h"
#include "document_actions.h"
#include "filter_dialog.h"

void AddFileToProject(const std::string&) {}
void ShowFilterDialog() {}
void OpenDocumentCopy(document*) {}
void EditDocumentMetadata(document*) {}

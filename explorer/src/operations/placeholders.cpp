// Operations whose own files come later. Each placeholder goes when its real definition comes.
#include "operations/add_file.h"
#include "panes/document_list/document_actions.h"
#include "dialogs/filter_dialog.h"

void AddFileToProject(const std::string&) {}
void ShowFilterDialog() {}
void OpenDocumentCopy(document*) {}
void EditDocumentMetadata(document*) {}

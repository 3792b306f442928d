// Operations whose own files come later. Each placeholder goes when its real definition comes.
#include "dialogs/filter_dialog.h"
#include "operations/add_file_steps.h"
#include "operations/same_file_flags.h"
#include "panes/document_list/document_actions.h"

void ShowFilterDialog() {}
void EditDocumentMetadata(document*) {}

int CheckCompressedFile(const std::string&, bool) { return 0; }
bool QueueForZip(const std::string&) { return false; }
void BuildZipBundle() {}
void AskSameFile(document*, int) { ResetSameFileChoice(); }
void RunAddItemForm() {}

// Operations whose own files come later. Each placeholder goes when its real definition comes.
#include "dialogs/add_item.h"
#include "operations/add_file_steps.h"
#include "operations/same_file_flags.h"

// The zip bundle's button of the metadata form.
void CAddItem::OnOkForAllZip() {}

int CheckCompressedFile(const std::string&, bool) { return 0; }
bool QueueForZip(const std::string&) { return false; }
void BuildZipBundle() {}
void AskSameFile(document*, int) { ResetSameFileChoice(); }

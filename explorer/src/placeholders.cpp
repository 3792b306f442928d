// Operations whose own files come later. Each placeholder goes when its real definition comes.
#include "add_file.h"
#include "filter_dialog.h"
#include "view_settings.h"

void AddFileToProject(const std::string&) {}
void WriteViewSettings() {}
void ShowFilterDialog() {}

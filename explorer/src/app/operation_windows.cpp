/*
 * Plugs the same-file question and the metadata form into the add pipeline.
 */
#include "app/operation_windows.h"

#include "dialogs/add_item.h"
#include "dialogs/same_file_content.h"
#include "operations/adding/add_file_steps.h"

void InstallOperationWindows() {
    SetAddDialogs(AskSameFile, RunAddItemForm);
}

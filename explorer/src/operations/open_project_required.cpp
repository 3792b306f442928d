/*
 * Gates commands on an open kernel session and warns the user when there is none.
 */
#include "operations/open_project_required.h"

#include "framework/prompts.h"
#include "operations/kernel_calls.h"

bool RequireOpenProject() {
    if (kernel::SessionOpen()) return true;
    fw::ShowMessageBox("Er is geen NUV geopend.", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

/*
 * Lets an administrator through; anyone else is shown why merging and folder import are refused
 * and gets false.
 */
#include "operations/merging/administrator_only.h"

#include "framework/prompts.h"
#include "operations/project/project_state.h"

bool AdministratorOnly() {
    if (IsAdministrator()) return true;
    fw::ShowMessageBox("Alleen een BEHEERDER kan een NUV samenvoegen of mappen importeren: de "
                       "wijzigingen worden alleen in het NUV van een BEHEERDER bewaard.",
                       MB_OK | MB_ICONEXCLAMATION);
    return false;
}

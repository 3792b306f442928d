/*
 * Hands every resource table to the framework once; main calls this before the application runs.
 */
#include <QtGlobal>

#include "res/resource.h"
#include "res/resource_tables.h"

void RegisterNuvResources() {
    Q_INIT_RESOURCE(bitmaps);
    fw::AddMenu(MainMenu());
    fw::AddAccelerators(MainAccelerators());
    fw::AddToolbar(MainToolbar());
    fw::AddToolbar(TreeToolbar());
    fw::AddStrings(StringTable());
    // Each template is moved out of the returned temporary vector.
    for (DialogTemplate& dialog : DialogTemplates()) fw::AddDialog(std::move(dialog));
    RegisterBitmaps();
}

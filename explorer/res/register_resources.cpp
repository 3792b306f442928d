#include <QtGlobal>

#include "resource.h"
#include "resource_tables.h"

void RegisterNuvResources() {
    Q_INIT_RESOURCE(bitmaps);
    fw::AddMenu(MainMenu());
    fw::AddAccelerators(MainAccelerators());
    fw::AddToolbar(MainToolbar());
    fw::AddStrings(StringTable());
    for (DialogTemplate& dialog : DialogTemplates()) fw::AddDialog(std::move(dialog));
    RegisterBitmaps();
}

#include <QtGlobal>

#include "resource.h"
#include "resource_tables.h"

void RegisterBitmaps() {
    fw::AddBitmap(IDR_MAINFRAME, QStringLiteral(":/res/toolbar_128.bmp"));
    fw::AddBitmap(IDB_SPLASH, QStringLiteral(":/res/banner_172.bmp"));
    fw::AddBitmap(IDB_LOCKED, QStringLiteral(":/res/locked_173.bmp"));
}

/*
 * Registers the program's bitmaps. Each call pairs one resource id (the main and tree toolbars,
 * the banner, the lock, and the closed and open folders in plain, red and green) with an image
 * path.
 */
#include <QtGlobal>

#include "res/resource.h"
#include "res/resource_tables.h"

// Every path starts with ':/', so Qt reads each image from resources built into the program, not
// from a file on disk.
void RegisterBitmaps() {
    fw::AddBitmap(IDR_MAINFRAME, QStringLiteral(":/res/toolbar_128.bmp"));
    fw::AddBitmap(IDB_SPLASH, QStringLiteral(":/res/banner_172.bmp"));
    fw::AddBitmap(IDB_LOCKED, QStringLiteral(":/res/locked_173.bmp"));
    fw::AddBitmap(IDB_FOLDER_CLOSED, QStringLiteral(":/res/folder_closed_137.bmp"));
    fw::AddBitmap(IDB_FOLDER_CLOSED_RED, QStringLiteral(":/res/folder_closed_red_147.bmp"));
    fw::AddBitmap(IDB_FOLDER_CLOSED_GREEN, QStringLiteral(":/res/folder_closed_green_167.bmp"));
    fw::AddBitmap(IDB_FOLDER_OPEN, QStringLiteral(":/res/folder_open_152.bmp"));
    fw::AddBitmap(IDB_FOLDER_OPEN_RED, QStringLiteral(":/res/folder_open_red_153.bmp"));
    fw::AddBitmap(IDB_FOLDER_OPEN_GREEN, QStringLiteral(":/res/folder_open_green_166.bmp"));
    fw::AddBitmap(IDR_TREE_TOOLBAR, QStringLiteral(":/res/toolbar_154.bmp"));
}

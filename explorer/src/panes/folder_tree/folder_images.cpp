/*
 * Loads the folder tree's six 16-pixel folder bitmaps into one image list in the order of
 * FolderImages::Image, and pairs two of them into one icon.
 */
#include "panes/folder_tree/folder_images.h"

#include "framework/bitmap.h"
#include "res/resource.h"

void FolderImages::Load() {
    constexpr UINT kBitmaps[kCount] = {IDB_FOLDER_CLOSED,     IDB_FOLDER_CLOSED_RED,
                                       IDB_FOLDER_CLOSED_GREEN, IDB_FOLDER_OPEN,
                                       IDB_FOLDER_OPEN_RED,   IDB_FOLDER_OPEN_GREEN};
    m_list.Create(16, 16, 0, kCount, kCount);
    for (UINT id : kBitmaps) {
        CBitmap bitmap;
        // A bitmap that fails to load still takes its place as an empty icon, so each later image
        // stays at the position its enum value names.
        m_list.Add(bitmap.LoadBitmap(id) ? QIcon(bitmap.ButtonPixmap()) : QIcon());
    }
}

QIcon FolderImages::Icon(int image, int selectedImage) {
    return m_list.IconPair(image, selectedImage);
}

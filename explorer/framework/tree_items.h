#pragma once
// What a tree control keeps with each item besides its label: the program's item data and the
// positions of the item's image and selected image in the tree's image list. The folder tree
// pane and the tree control of dialogs keep them alike.
#include <QIcon>

#include "framework/win_types.h"

class QTreeWidgetItem;

namespace fw {

DWORD_PTR TreeItemData(const QTreeWidgetItem* item);  // 0 for null
void SetTreeItemData(QTreeWidgetItem* item, DWORD_PTR data);
// -1 for null and for an item that has none yet.
int TreeItemImage(const QTreeWidgetItem* item);
int TreeItemSelectedImage(const QTreeWidgetItem* item);
// Records the two positions and shows icon, which draws them.
void SetTreeItemImages(QTreeWidgetItem* item, int image, int selectedImage, const QIcon& icon);

}  // namespace fw

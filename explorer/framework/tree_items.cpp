/*
 * Stores a tree item's program data and the positions of its two images in column 0 of the item,
 * under user roles, so they travel with the item; every getter answers its default when the item
 * is null. The data is kept as a 64-bit value, and an image role that was never set reads as -1.
 */
#include "framework/tree_items.h"

#include <QTreeWidgetItem>

namespace fw {
namespace {

// Three distinct roles past Qt::UserRole, so the data and both image positions never overwrite
// each other or a role Qt uses itself.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

int ImageAt(const QTreeWidgetItem* item, int role) {
    const QVariant image = item ? item->data(0, role) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

}  // namespace

DWORD_PTR TreeItemData(const QTreeWidgetItem* item) {
    return item ? static_cast<DWORD_PTR>(item->data(0, kDataRole).value<quint64>()) : 0;
}

void SetTreeItemData(QTreeWidgetItem* item, DWORD_PTR data) {
    if (item) item->setData(0, kDataRole, QVariant::fromValue<quint64>(data));
}

int TreeItemImage(const QTreeWidgetItem* item) {
    return ImageAt(item, kImageRole);
}

int TreeItemSelectedImage(const QTreeWidgetItem* item) {
    return ImageAt(item, kSelectedImageRole);
}

void SetTreeItemImages(QTreeWidgetItem* item, int image, int selectedImage, const QIcon& icon) {
    if (!item) return;
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setIcon(0, icon);
}

}  // namespace fw

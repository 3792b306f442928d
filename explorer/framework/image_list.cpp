/*
 * Keeps a list's images as icons drawn once at the list's size and addressed by position, plus a
 * cache of normal and selected pairs built on demand.
 */
#include "framework/image_list.h"

#include <QPixmap>
#include <algorithm>

namespace {
const QIcon& NoIcon() {
    static const QIcon none;
    return none;
}
}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0) return FALSE;
    m_icons.clear();
    m_pairs.clear();
    // Negative counts are treated as 0; the reservation only sizes the store and adds no images.
    m_icons.reserve(static_cast<std::size_t>(std::max(initial, 0) + std::max(grow, 0)));
    m_size = QSize(cx, cy);
    m_flags = flags;
    m_created = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_created) return FALSE;
    m_icons.clear();
    m_pairs.clear();
    m_created = false;
    return TRUE;
}

int CImageList::Add(const QIcon& icon) {
    if (!m_created) return -1;
    QPixmap image(m_size);
    image.fill(Qt::transparent);
    // The transparent image stays only for a null icon; otherwise Qt's pixmap replaces it, and
    // that pixmap may be smaller than m_size if the icon has no image that large.
    if (!icon.isNull()) image = icon.pixmap(m_size);
    m_icons.emplace_back(image);
    return static_cast<int>(m_icons.size()) - 1;
}

QIcon CImageList::ExtractIcon(int index) const {
    return QIcon(Icon(index).pixmap(m_size));
}

const QIcon& CImageList::Icon(int index) const {
    if (index < 0 || index >= GetImageCount()) return NoIcon();
    return m_icons[static_cast<std::size_t>(index)];
}

QIcon CImageList::IconPair(int image, int selectedImage) const {
    if (image < 0 || image >= GetImageCount() || selectedImage < 0 || selectedImage >= GetImageCount()) {
        return QIcon();
    }
    // operator[] inserts a null icon on first use, which is then filled; Add leaves the cache
    // alone, and only Create and DeleteImageList clear it.
    QIcon& icon = m_pairs[{image, selectedImage}];
    if (icon.isNull()) {
        icon.addPixmap(Icon(image).pixmap(m_size), QIcon::Normal);
        icon.addPixmap(Icon(selectedImage).pixmap(m_size), QIcon::Selected);
    }
    return icon;
}

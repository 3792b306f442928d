#pragma once
// An image list: icons of one size kept by position, as list controls show them.
#include <QIcon>
#include <QRgb>
#include <QSize>
#include <map>
#include <utility>
#include <vector>

#include "framework/win_types.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLORDDB = 0x00FE;  // the colour depth of the display

class CImageList {
public:
    // An empty list of cx by cy images. The initial count and the growth only size the store.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    bool IsCreated() const { return m_created; }
    QSize GetIconSize() const { return m_size; }

    // Appends a copy of the icon drawn at the list's size and answers its position; a null
    // icon takes an empty image, so that positions stay in step with whatever the caller keys
    // them by. -1 when the list has not been created.
    int Add(const QIcon& icon);
    int GetImageCount() const { return static_cast<int>(m_icons.size()); }
    // A copy of the image at index; null when there is none.
    QIcon ExtractIcon(int index) const;
    // The image at index for drawing; null when there is none.
    const QIcon& Icon(int index) const;
    // One icon of two images, as a tree item shows them: the first while the item is not
    // selected, the second while it is; null when either is missing.
    QIcon IconPair(int image, int selectedImage) const;

    void SetBkColor(QRgb colour) { m_background = colour; }
    QRgb GetBkColor() const { return m_background; }

private:
    std::vector<QIcon> m_icons;
    mutable std::map<std::pair<int, int>, QIcon> m_pairs;
    QSize m_size;
    UINT m_flags = 0;
    QRgb m_background = 0;
    bool m_created = false;
};

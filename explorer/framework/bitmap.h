#pragma once
// A bitmap from the program's resources or from a file.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <string>

#include "framework/win_types.h"

class CBitmap {
public:
    bool LoadBitmap(UINT id);
    bool LoadFromFile(const std::string& path);  // a device-independent bitmap at its own size
    bool IsLoaded() const { return !m_image.isNull(); }
    QSize GetSize() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }
    // The bitmap with its light-grey background (192, 192, 192) made transparent, as
    // toolbar and button images are drawn.
    QPixmap ButtonPixmap() const;

private:
    QImage m_image;
};

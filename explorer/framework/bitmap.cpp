/*
 * Loads a QImage by resource id, or by reading a whole file as BMP bytes, and derives a button
 * pixmap whose light-grey pixels become transparent.
 */
#include "framework/bitmap.h"

#include <cstdio>

#include "platform/file_system.h"
#include "framework/resources.h"

bool CBitmap::LoadBitmap(UINT id) {
    QString path = fw::FindBitmap(id);
    m_image = path.isEmpty() ? QImage() : QImage(path);
    return IsLoaded();
}

bool CBitmap::LoadFromFile(const std::string& path) {
    m_image = QImage();
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    QByteArray bytes;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    std::fclose(file);
    // m_image was reset above, so a failed decode leaves it null and IsLoaded answers false.
    m_image.loadFromData(bytes, "BMP");
    return IsLoaded();
}

QPixmap CBitmap::ButtonPixmap() const {
    QImage image = m_image.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = qRgb(192, 192, 192);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the RGB bits are compared, so alpha is ignored; matching pixels become fully
            // transparent black (0).
            if ((line[x] & 0x00FFFFFF) == (background & 0x00FFFFFF)) line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

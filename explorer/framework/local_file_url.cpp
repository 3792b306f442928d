/*
 * Turns a file URL into a path made of the file name's raw bytes, with "//host" in front when the
 * URL names a host.
 */
#include "framework/local_file_url.h"

#include <QByteArray>

namespace fw {

std::string LocalFilePath(const QUrl& url) {
    std::string path;
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty()) path = "//" + host.toStdString();
    path += QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    return path;
}

}  // namespace fw

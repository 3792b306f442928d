#pragma once
// The paths that file URLs name. File dialogs and drops give files as URLs, which keep a file
// name's bytes also where they are not valid UTF-8 (a Latin-1 name from an old disk); a path
// that Qt has decoded into text has lost them.
#include <QUrl>
#include <string>

namespace fw {

// The path of a local file's URL in the file system's own bytes, shaped as QUrl::toLocalFile
// shapes it ("//host/path" for a URL that names a host).
std::string LocalFilePath(const QUrl& url);

}  // namespace fw

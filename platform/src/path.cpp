/*
 * Turns model paths, whose separator may be a backslash, into native slash paths, splits paths
 * into folder and file name, and resolves relative paths against the process's current directory.
 */
#include "platform/path.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace platform {

std::string NativePath(std::string_view modelPath) {
    std::string native(modelPath);
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return native;
}

static std::size_t LastSeparator(std::string_view path, PathForm form) {
    // Native paths split only at '/', other forms at either separator; FolderOf("a/b.txt") is "a/"
    // with its slash and FileNameOf is "b.txt", while a path with no separator has an empty folder
    // and is all name.
    return form == PathForm::Native ? path.rfind('/') : path.find_last_of("\\/");
}

std::string FolderOf(std::string_view path, PathForm form) {
    std::size_t at = LastSeparator(path, form);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string FileNameOf(std::string_view path, PathForm form) {
    std::size_t at = LastSeparator(path, form);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    // When getcwd fails, for example on a path longer than PATH_MAX, "./" is used; the result
    // always ends in '/', so AbsolutePath appends straight to it.
    if (!getcwd(buffer, sizeof buffer)) return "./";
    std::string dir(buffer);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

bool SetCurrentDirectory(std::string_view path) {
    return chdir(NativePath(path).c_str()) == 0;
}

std::string AbsolutePath(std::string_view path, PathForm form) {
    std::string native = form == PathForm::Native ? std::string(path) : NativePath(path);
    if (!native.empty() && native.front() == '/') return native;
    return CurrentDirectory() + native;
}

}  // namespace platform

#include "platform/link_way.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/native_file.h"
#include "platform/path.h"

namespace platform {
namespace {

// As many links as the system follows on one way.
constexpr int kMaxLinks = 40;

// The text the link at path holds; false, with errno, when it cannot be read.
bool ReadLink(const std::string& path, std::string& text) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The path with the links of the folders above its last step resolved; "" when they lead
// nowhere.
std::string PlaceOf(const std::string& path) {
    const std::string name = FileNameOf(path, PathForm::Native);
    std::string folder = FolderOf(path, PathForm::Native);
    const std::string real = NativeRealPath(folder.empty() ? "." : folder);
    if (real.empty()) return real;
    return real + (real.back() == '/' ? "" : "/") + name;
}

EntryKind KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

}  // namespace

LinkWay FollowLinks(const std::string& path) {
    LinkWay way;
    std::string at = path;
    for (;;) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            way.error = errno;
            return way;
        }
        if (!S_ISLNK(st.st_mode)) break;
        std::string text;
        const std::string place = PlaceOf(at);
        if (static_cast<int>(way.links.size()) == kMaxLinks || place.empty() ||
            !ReadLink(at, text)) {
            way.error = way.links.size() == kMaxLinks ? ELOOP : errno;
            return way;
        }
        if (way.links.empty()) way.target = text;
        way.links.push_back(place);
        at = !text.empty() && text.front() == '/' ? text : FolderOf(place, PathForm::Native) + text;
    }
    way.end = NativeRealPath(at);
    struct stat st {};
    if (way.end.empty() || ::stat(way.end.c_str(), &st) != 0) {
        way.error = errno ? errno : ENOENT;
        way.end.clear();
        return way;
    }
    way.kind = KindOf(st);
    return way;
}

}  // namespace platform

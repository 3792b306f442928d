#pragma once
// Where a symbolic link leads, link by link: the places of the links on the way, and what the
// way ends in. Paths in the system's own form.
#include <string>
#include <vector>

#include "platform/real_folder.h"

namespace platform {

struct LinkWay {
    // What the first link holds, as it stands (a path relative to the link's folder or not).
    std::string target;
    // Every link on the way, the first one too, each named by its place with the links of the
    // folders above it resolved.
    std::vector<std::string> links;
    // Where the way ends, with every link resolved; "" when it leads nowhere.
    std::string end;
    // What stands there, links followed: a folder, a file, something else; Missing with end "".
    EntryKind kind = EntryKind::Missing;
    // Why it leads nowhere (the error of the system); 0 when it ends somewhere.
    int error = 0;
};

// The way from path on, for as long as links stand on it. A path that is no link has no links
// and ends where it lies.
LinkWay FollowLinks(const std::string& path);

}  // namespace platform

/*
 * Warns once per session for each path where something other than a regular file stands. The set
 * told keeps the paths already warned of until ResetNameLeftState clears it.
 */
#include "operations/name_left.h"

#include <set>

#include "framework/prompts.h"
#include "platform/native_file.h"

namespace {

// The names told this session.
std::set<std::string> told;

std::string WhatStands(const std::string& path) {
    const std::string kind = platform::NativeDirectoryExists(path)
                                 ? "een map"
                                 : "een pipe of een ander bijzonder bestand";
    return platform::NativeLinkExists(path) ? "een symbolische koppeling naar " + kind : kind;
}

}  // namespace

void TellIfNameLeft(const std::string& path) {
    // The insert runs only for non-regular files, so only warned paths are recorded, and a repeat
    // call returns silently.
    if (!platform::NotARegularFile(path) || !told.insert(path).second) return;
    fw::ShowMessageBox(path + " is geen gewoon bestand, maar " + WhatStands(path) +
                           ". Het NUV schrijft daar niets in zolang dat zo is.",
                       MB_OK | MB_ICONWARNING);
}

void ResetNameLeftState() {
    told.clear();
}

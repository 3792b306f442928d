#pragma once
// What a test puts under a name in the place of the program's own file: a symbolic link to a
// user's file, a second name of one, a named pipe, a folder. The program replaces the first two
// with a file of its own; a pipe or a folder it leaves as it stands, and tells why.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

struct OddEntry {
    const char* what;
    // Makes it under name; user is the user's file the links lead to.
    std::function<void(const std::string& name, const std::string& user)> make;
    // What stands under the name while it is there.
    std::filesystem::file_type type;
    // The cause told where the program leaves it; empty where it is replaced.
    const char* cause;
};

// Tests named by what they put there.
void PrintTo(const OddEntry& entry, std::ostream* out);

extern const OddEntry kLinkToAUsersFile;
extern const OddEntry kSecondNameOfAUsersFile;
extern const OddEntry kPipe;
extern const OddEntry kFolder;

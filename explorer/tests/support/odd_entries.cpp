/*
 * Defines the four odd entries. Each has the call that makes it under a name, the file type that
 * then stands there, and the cause the program is expected to give when it leaves the entry in
 * place.
 */
#include "odd_entries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

void PrintTo(const OddEntry& entry, std::ostream* out) {
    *out << entry.what;
}

const OddEntry kLinkToAUsersFile{
    "a link to a user's file",
    [](const std::string& name, const std::string& user) { fs::create_symlink(user, name); },
    fs::file_type::symlink, ""};
const OddEntry kSecondNameOfAUsersFile{
    "a second name of a user's file",
    [](const std::string& name, const std::string& user) { fs::create_hard_link(user, name); },
    fs::file_type::regular, ""};
// Mode 0600 gives a pipe that only the owner may read or write. A failed ASSERT_EQ returns from
// this lambda only.
const OddEntry kPipe{
    "a pipe",
    [](const std::string& name, const std::string&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
    fs::file_type::fifo, "het systeem meldt: Invalid argument"};
const OddEntry kFolder{
    "a folder", [](const std::string& name, const std::string&) { fs::create_directory(name); },
    fs::file_type::directory, "er staat een map met die naam"};

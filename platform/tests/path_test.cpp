/*
 * Checks the path helpers. NativePath turns every backslash into a slash. FolderOf and FileNameOf
 * split a path after its last separator: by default either a slash or a backslash counts, and in
 * the native form only a slash does.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

namespace {

TEST(PathTest, NativePathMapsEveryBackslash) {
    EXPECT_EQ(platform::NativePath("doc\\00\\00\\00\\"), "doc/00/00/00/");
    EXPECT_EQ(platform::NativePath("/srv/p\\template\\_7.xml"), "/srv/p/template/_7.xml");
    EXPECT_EQ(platform::NativePath(""), "");
}

// The folder keeps its trailing separator, so folder followed by name gives back the whole path. A
// path with no separator has an empty folder, and one that ends in a separator has an empty name.
TEST(PathTest, FolderAndFileNameSplitOnEitherSeparator) {
    struct Case { const char* path; const char* folder; const char* name; };
    const Case cases[] = {
        {"a\\b\\c.xml", "a\\b\\", "c.xml"},
        {"/x/y/z.txt", "/x/y/", "z.txt"},
        {"mixed/a\\b", "mixed/a\\", "b"},
        {"plain", "", "plain"},
        {"dir\\", "dir\\", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::FileNameOf(c.path), c.name) << c.path;
    }
}

// Here a backslash is an ordinary character of the name, so a path with only backslashes has no
// folder at all.
TEST(PathTest, NativeFormSplitsOnSlashAlone) {
    struct Case { const char* path; const char* folder; const char* name; };
    const Case cases[] = {
        {"/home/u/report\\2024.txt", "/home/u/", "report\\2024.txt"},
        {"a\\b", "", "a\\b"},
        {"/x/y/", "/x/y/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FolderOf(c.path, platform::PathForm::Native), c.folder) << c.path;
        EXPECT_EQ(platform::FileNameOf(c.path, platform::PathForm::Native), c.name) << c.path;
    }
}

}  // namespace

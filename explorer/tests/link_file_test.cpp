// The name and extension that "Link File" gives a document: split at the first '.' of the
// file name, unlike an added file.
#include "operations/adding/link_file.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkFileName, SplitsTheFileNameAtItsFirstDot) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/in/annual.final.pdf", "annual", "final.pdf"},
        {"/in/report", "report", ""},
        {"/in/report.", "report.", ""},
        {"/in.d/notes", "notes", ""},
        {"plain.txt", "plain", "txt"},
    };
    for (const Case& c : cases) {
        const LinkedName linked = SplitLinkedFileName(c.path);
        EXPECT_EQ(linked.name, c.name) << c.path;
        EXPECT_EQ(linked.extension, c.extension) << c.path;
    }
}

}  // namespace

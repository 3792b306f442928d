/*
 * Tests how the shell icon list maps file-extension keys to icon indices: a reset leaves the
 * defaults "*" at 0 and "." at 1, and the fixture then adds the lock key at 2. Each new key is
 * appended once, whatever its case, and the small and large image lists must keep one image per
 * key.
 */
#include "panes/document_list/shell_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShellListTest : public ::testing::Test {
protected:
    void SetUp() override {
        icons.Reset();
        QIcon lock;
        // The lock key must land at 2, right after the two defaults, so the first new key in the
        // tests gets index 3.
        ASSERT_EQ(icons.AddIcon(lock, lock, std::string(), ".@nuv_locked@"), 2);
    }
    void ExpectInStep() {
        EXPECT_EQ(icons.SmallImages().GetImageCount(), icons.GetCount());
        EXPECT_EQ(icons.LargeImages().GetImageCount(), icons.GetCount());
    }
    CShellList icons;
};

TEST_F(ShellListTest, ResetLeavesTheDefaultsAndTheLockIcon) {
    EXPECT_EQ(icons.FindKey("*"), 0);
    EXPECT_EQ(icons.FindKey("."), 1);
    EXPECT_EQ(icons.FindKey(".@nuv_locked@"), 2);
    EXPECT_EQ(icons.FindKey(".zip"), -1);
    EXPECT_FALSE(icons.SmallImages().Icon(0).isNull());
    EXPECT_FALSE(icons.SmallImages().Icon(1).isNull());
    EXPECT_EQ(icons.SmallImages().GetIconSize(), QSize(16, 16));
    EXPECT_EQ(icons.LargeImages().GetIconSize(), QSize(32, 32));
    ExpectInStep();

    icons.GetIconIndex(".pdf");
    icons.Reset();
    EXPECT_EQ(icons.GetCount(), 2);
    EXPECT_EQ(icons.FindKey(".pdf"), -1);
}

TEST_F(ShellListTest, EachKeyIsAddedOnceWithoutRegardToCase) {
    const int zip = icons.GetIconIndex(".zip");
    EXPECT_EQ(zip, 3);
    EXPECT_EQ(icons.GetIconIndex(".zip"), zip);
    EXPECT_EQ(icons.GetIconIndex(".ZIP"), zip);
    EXPECT_EQ(icons.FindKey(".Zip"), zip);
    EXPECT_EQ(icons.GetIconIndex("."), 1);  // a document without an extension
    EXPECT_EQ(icons.GetCount(), 4);

    // Ten distinct keys (.ext0 to .ext9), each asked for ten times, add ten entries, so the count
    // goes from 4 to 14.
    for (int i = 0; i < 100; ++i) icons.GetIconIndex(".ext" + std::to_string(i % 10));
    EXPECT_EQ(icons.GetCount(), 14);
    ExpectInStep();
}

TEST_F(ShellListTest, UnknownTypesTakeTheFileIcon) {
    const int index = icons.GetIconIndex(".geen-bekend-type");
    EXPECT_FALSE(icons.SmallImages().Icon(index).isNull());
    EXPECT_EQ(icons.SmallImages().Icon(index).pixmap(16, 16).toImage(),
              icons.SmallImages().Icon(0).pixmap(16, 16).toImage());
}

}  // namespace

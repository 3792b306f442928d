/*
 * Checks how files are replaced: the new bytes go to a temporary, which is then renamed over the
 * target, so the target holds either its old bytes or the new ones whole. The tests cover a copy
 * that fails partway, copies that may not replace an existing target, keeping a file's bytes under
 * a second name, and removing stale temporaries by name, age and kind. Clean-up must never follow
 * a link, and a temporaries folder that is not a real folder must be refused. Each test gets a
 * fresh folder, and the fixture's Names lets a test check that no temporary was left behind.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "file_size_limit.h"
#include "fresh_test_folder.h"
#include "platform/clock.h"
#include "platform/real_folder.h"
#include "platform/text_mode.h"

namespace {

// One minute in file-time ticks, so ages such as 120 * kMinute are in the same units as
// SystemTimeAsFileTime.
constexpr platform::FileTime kMinute = platform::kFileTimeTicksPerMinute;

class ReplacementFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("nuv_replace_test"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::string Contents(const std::string& name) const {
        std::string bytes;
        platform::ReadBinaryFile(At(name), bytes);
        return bytes;
    }
    // Lists every entry of the test folder, so comparing it with an exact set also shows that no
    // leftover temporary is present.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::filesystem::path dir;
};

TEST_F(ReplacementFileTest, CopyReplacesTheTargetWholeOrNotAtAll) {
    const std::string big(4096, 'b');
    ASSERT_TRUE(platform::WriteBinaryFile(At("source"), big));
    ASSERT_TRUE(platform::WriteBinaryFile(At("target"), "old"));
    {
        // The 4096-byte source is larger than the 1000 given here, so the copy must fail. The
        // braces end the limit's scope before the later copy, which must then succeed.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(platform::CopyFileReplacing(At("source"), At("target"), false));
    }
    EXPECT_EQ(Contents("target"), "old");
    // Only the two original names remain, so the failed copy's temporary was removed and not left
    // next to the target.
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target"}));

    EXPECT_TRUE(platform::CopyFileReplacing(At("source"), At("target"), false));
    EXPECT_EQ(Contents("target"), big);
    // A missing source fails before any rename, so the earlier copy stays in place.
    EXPECT_FALSE(platform::CopyFileReplacing(At("missing"), At("target"), false));
    EXPECT_EQ(Contents("target"), big);
}

TEST_F(ReplacementFileTest, CopyThatMayNotReplaceLeavesAnExistingTarget) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("source"), "new"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("target"), "old"));
    // Passing true forbids replacing an existing target, so the copy fails and the old bytes stay.
    EXPECT_FALSE(platform::CopyFileReplacing(At("source"), At("target"), true));
    EXPECT_EQ(Contents("target"), "old");
    EXPECT_TRUE(platform::CopyFileReplacing(At("source"), At("fresh"), true));
    EXPECT_EQ(Contents("fresh"), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target", "fresh"}));

    // The same holds at the rename itself, when the target appeared after the copy began.
    platform::ReplacementFile file(At("late"));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(platform::WriteBinaryFile(file.TempPath(), "mine"));
    // The target appears only after the temporary already exists, so CommitUnlessExists must
    // notice it at the rename itself and not just when the copy began.
    ASSERT_TRUE(platform::WriteBinaryFile(At("late"), "theirs"));
    EXPECT_FALSE(file.CommitUnlessExists());
    EXPECT_EQ(Contents("late"), "theirs");
}

// The kept name holds the bytes the file had when it was kept, however the file is replaced
// since; a name that is taken stays as it is.
TEST_F(ReplacementFileTest, AKeptFileKeepsItsBytesThroughTheReplacementOfTheFile) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("store"), "theirs"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("taken"), "other"));
    EXPECT_TRUE(platform::KeepFileAs(At("store"), At("kept")));
    // A name that already exists is not overwritten by KeepFileAs.
    EXPECT_FALSE(platform::KeepFileAs(At("store"), At("taken")));
    EXPECT_EQ(Contents("taken"), "other");
    ASSERT_TRUE(platform::WriteBinaryFile(At("mine"), "mine"));
    // Replacing store afterwards must leave kept untouched: kept still reads "theirs" while store
    // reads "mine".
    ASSERT_TRUE(platform::CopyFileReplacing(At("mine"), At("store"), false));
    EXPECT_EQ(Contents("store"), "mine");
    EXPECT_EQ(Contents("kept"), "theirs");
    EXPECT_FALSE(platform::KeepFileAs(At("missing"), At("fresh")));
    EXPECT_EQ(Names(), (std::set<std::string>{"store", "taken", "kept", "mine"}));
}

TEST_F(ReplacementFileTest, StaleNewFilesOfTheTargetAloneAreRemoved) {
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    const platform::FileTime minute = platform::kFileTimeTicksPerMinute;
    struct Case { const char* name; platform::FileTime age; bool stays; };
    // With a 30-minute limit, a file is removed only if it is a dot, the target's name, a dot and
    // six letters or digits, and more than 30 minutes old. For example, ".12.xml.Ab3dE9" at 31
    // minutes goes, while the same pattern at 29 minutes stays.
    const Case cases[] = {
        {".12.xml.Ab3dE9", 31 * minute, false},
        {".12.xml.zzzzzz", 29 * minute, true},   // a write that may still run
        {".12.xml.Ab3dE", 31 * minute, true},    // not six characters
        {".12.xml.Ab-dE9", 31 * minute, true},
        {"12.xml.Ab3dE9", 31 * minute, true},
        {".12.cpy.Ab3dE9", 31 * minute, true},   // another target's
        {"12.xml", 31 * minute, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteBinaryFile(At(c.name), "x"));
        // Sets each file's last-write time to now minus its case's age.
        ASSERT_TRUE(platform::SetFileTimes(At(c.name), 0, now - c.age));
    }
    // This name fits the pattern and is old enough, but it is a folder, and clean-up removes only
    // files.
    std::filesystem::create_directory(dir / ".12.xml.Folder");
    ASSERT_TRUE(platform::SetFileTimes(At(".12.xml.Folder"), 0, now - 31 * minute));

    platform::RemoveStaleReplacements(At("12.xml"), 30 * minute);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(At(c.name)), c.stays) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir / ".12.xml.Folder"));
}

// The clean-up works in real folders only: a link at any step of the way, or a temporary's name
// on a link, is never followed, so files elsewhere keep every byte whatever their names.
TEST_F(ReplacementFileTest, StaleFilesAreRemovedInRealFoldersOnly) {
    // Two hours back, well past the 30-minute limit, so only the refusal to follow links keeps the
    // user's file.
    const platform::FileTime old = platform::SystemTimeAsFileTime() - 120 * kMinute;
    struct Case {
        const char* link;  // a link to the folder "elders", which holds the user's file
        std::string usersFile;
        std::function<void()> clean;
    };
    // The link stands, in turn, in place of the temporaries folder, of the folder above it, and of
    // the target's own folder.
    const Case cases[] = {
        {"p/doc/.temp", "elders/.eigen.txt.Ab3dE9",
         [&] {
             platform::RemoveStaleTemporaries(platform::RealFolder(At("p"), "doc/.temp"),
                                              30 * kMinute);
         }},
        {"p/doc", "elders/.temp/.eigen.txt.Ab3dE9",
         [&] {
             platform::RemoveStaleTemporaries(platform::RealFolder(At("p"), "doc/.temp"),
                                              30 * kMinute);
         }},
        {"p/sys", "elders/.eigen.txt.Ab3dE9",
         [&] { platform::RemoveStaleReplacements(At("p/sys/eigen.txt"), 30 * kMinute); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        std::filesystem::remove_all(dir);
        // Creates the file's path as a folder and then removes the last step, which leaves only
        // its parent folders for the write below.
        std::filesystem::create_directories(dir / c.usersFile);
        std::filesystem::remove(dir / c.usersFile);
        ASSERT_TRUE(platform::WriteBinaryFile(At(c.usersFile), "van de gebruiker"));
        ASSERT_TRUE(platform::SetFileTimes(At(c.usersFile), 0, old));
        std::filesystem::create_directories((dir / c.link).parent_path());
        std::filesystem::create_directory_symlink(dir / "elders", dir / c.link);
        c.clean();
        EXPECT_EQ(Contents(c.usersFile), "van de gebruiker");
    }

    // A temporary's name on a link in a real temporaries folder: the link is no temporary.
    std::filesystem::create_directories(dir / "q/doc/.temp");
    std::filesystem::create_symlink(At("elders/.eigen.txt.Ab3dE9"),
                                    dir / "q/doc/.temp/.00000001.nuv.Zz9yX8");
    // A real stale temporary next to the link must still be removed, which shows that clean-up did
    // run in this folder.
    ASSERT_TRUE(platform::WriteBinaryFile(At("q/doc/.temp/.00000002.nuv.Qq1wE2"), "half"));
    ASSERT_TRUE(platform::SetFileTimes(At("q/doc/.temp/.00000002.nuv.Qq1wE2"), 0, old));
    platform::RemoveStaleTemporaries(platform::RealFolder(At("q"), "doc/.temp"), 30 * kMinute);
    EXPECT_EQ(Contents("elders/.eigen.txt.Ab3dE9"), "van de gebruiker");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "q/doc/.temp/.00000001.nuv.Zz9yX8"));
    EXPECT_FALSE(std::filesystem::exists(dir / "q/doc/.temp/.00000002.nuv.Qq1wE2"));
}

// A folder for the new file that is a link, a file or a pipe is not written through: the
// replacement refuses.
TEST_F(ReplacementFileTest, ATemporariesFolderThatIsNoRealFolderIsRefused) {
    std::filesystem::create_directories(dir / "elders");
    std::filesystem::create_directory_symlink(dir / "elders", dir / "link");
    ASSERT_TRUE(platform::WriteBinaryFile(At("file"), "x"));
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    // Each path is handed over as the temporaries folder, and none of them may give an open
    // replacement.
    for (const char* folder : {"link", "file", "pipe"}) {
        SCOPED_TRACE(folder);
        platform::ReplacementFile file(At("target"), platform::PathForm::Native, At(folder));
        EXPECT_FALSE(file.IsOpen());
    }
    // Nothing was written through the link into the folder it leads to.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elders"));
    platform::ReplacementFile file(At("target"), platform::PathForm::Native, At("new"));
    EXPECT_TRUE(file.IsOpen());
    // A temporaries folder that does not exist yet is accepted, and the temporary's path lies
    // directly inside it.
    EXPECT_EQ(platform::FolderOf(file.TempPath(), platform::PathForm::Native), At("new/"));
}

}  // namespace

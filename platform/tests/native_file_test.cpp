#include "platform/native_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "file_size_limit.h"
#include "fresh_test_folder.h"
#include "platform/failure.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

// A '\' is an ordinary character of a Linux file name; the native calls must reach the file
// that carries it, where the model's calls reach the folder path it would map to.
class NativeFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("nuv_native_test"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in) << path;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::FILE* file = platform::OpenNativeFile(path, "wb");
        ASSERT_TRUE(file) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::filesystem::path dir;
};

TEST_F(NativeFileTest, BackslashInANameIsKeptByOpenStatExistsAndCopy) {
    const std::string name = At("report\\2024.txt");
    Put(name, "12345");
    ASSERT_TRUE(std::filesystem::exists(dir / "report\\2024.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "report"));

    EXPECT_TRUE(platform::NativeFileExists(name));
    EXPECT_FALSE(platform::FileExists(name));  // the model's call looks in "report/"
    std::optional<platform::FileInfo> info = platform::StatNative(name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, 5u);
    EXPECT_FALSE(info->isDirectory);
    EXPECT_FALSE(platform::StatNative(At("missing\\file")));
    EXPECT_FALSE(platform::NativeFileExists(dir.string()));  // a folder is no file

    const std::string copy = At("copy\\of.txt");
    ASSERT_TRUE(platform::CopyNativeFile(name, copy, true));
    EXPECT_EQ(Contents(dir / "copy\\of.txt"), "12345");
    EXPECT_EQ(platform::StatNative(copy)->writeTime, info->writeTime);
    Put(name, "new");
    EXPECT_FALSE(platform::CopyNativeFile(name, copy, true));
    EXPECT_EQ(Contents(dir / "copy\\of.txt"), "12345");
    EXPECT_TRUE(platform::CopyNativeFile(name, copy, false));
    EXPECT_EQ(Contents(dir / "copy\\of.txt"), "new");
    EXPECT_FALSE(platform::CopyNativeFile(At("missing\\file"), At("x"), false));

    EXPECT_TRUE(platform::RenameNativeFile(copy, At("moved\\here")));
    EXPECT_TRUE(platform::DeleteNativeFile(At("moved\\here")));
    EXPECT_FALSE(std::filesystem::exists(dir / "moved\\here"));
}

TEST_F(NativeFileTest, FoldersWithABackslashInTheirName) {
    const std::string one = At("a\\b");
    EXPECT_TRUE(platform::CreateNativeDirectory(one));
    EXPECT_FALSE(platform::CreateNativeDirectory(one));  // it exists
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a\\b"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    EXPECT_TRUE(platform::NativeDirectoryExists(one));
    EXPECT_FALSE(platform::DirectoryExists(one));  // the model's call looks in "a/b"

    const std::string deep = At("c\\d/e\\f/g");
    EXPECT_TRUE(platform::CreateNativeDirectories(deep));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "c\\d" / "e\\f" / "g"));
    EXPECT_TRUE(platform::CreateNativeDirectories(deep));  // all there already

    EXPECT_FALSE(platform::RemoveNativeDirectory(At("c\\d")));  // not empty
    EXPECT_TRUE(platform::RemoveNativeDirectory(one));
    EXPECT_FALSE(platform::NativeDirectoryExists(one));
    Put(At("file"), "x");
    EXPECT_FALSE(platform::NativeDirectoryExists(At("file")));
    EXPECT_FALSE(platform::CreateNativeDirectories(At("file/below")));
}

TEST_F(NativeFileTest, ModelCallsStillMapBackslashes) {
    std::filesystem::create_directories(dir / "doc");
    ASSERT_TRUE(platform::WriteBinaryFile(At("doc\\a.nuv"), "x"));
    EXPECT_TRUE(std::filesystem::exists(dir / "doc" / "a.nuv"));
    EXPECT_FALSE(platform::NativeFileExists(At("doc\\a.nuv")));
}

TEST_F(NativeFileTest, ReplacementFileOfANativeTargetReplacesThatFile) {
    std::filesystem::create_directories(dir / "odd\\folder");
    const std::string target = At("odd\\folder/list\\1.txt");
    Put(target, "old");
    {
        platform::ReplacementFile file(target, platform::PathForm::Native);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(std::filesystem::path(file.TempPath()).parent_path(), dir / "odd\\folder");
        Put(file.TempPath(), "new");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Contents(dir / "odd\\folder" / "list\\1.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "odd\\folder"),
                            std::filesystem::directory_iterator()),
              1);

    // The model form of the same text names another file.
    std::filesystem::create_directories(dir / "odd" / "folder" / "list");
    platform::ReplacementFile model(target);
    ASSERT_TRUE(model.IsOpen());
    EXPECT_EQ(std::filesystem::path(model.TempPath()).parent_path(), dir / "odd" / "folder" / "list");
}

}  // namespace

namespace {

// A pipe or a device under a file's name is neither opened nor copied, and nothing waits for
// the pipe's other end (the alarm ends a test that would wait); a regular file opens in every
// mode as the C library's own open does.
TEST_F(NativeFileTest, OnlyRegularFilesAreOpenedAndNothingWaitsForAPipe) {
    const std::string pipe = At("pijp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(10);
    for (const char* mode : {"rb", "wb", "ab", "r+b", "wbx"}) {
        SCOPED_TRACE(mode);
        platform::ClearLastFailure();
        EXPECT_EQ(platform::OpenNativeFile(pipe, mode), nullptr);
        EXPECT_NE(platform::LastFailure(), 0);
    }
    EXPECT_EQ(platform::OpenNativeFile("/dev/zero", "rb"), nullptr);
    EXPECT_EQ(platform::LastFailure(), EINVAL);
    Put(At("gewoon"), "inhoud");
    EXPECT_FALSE(platform::CopyNativeFile(pipe, At("kopie"), false));
    EXPECT_FALSE(std::filesystem::exists(At("kopie")));
    EXPECT_FALSE(platform::CopyNativeFile(At("gewoon"), pipe, false));
    EXPECT_FALSE(platform::CopyNativeFile(At("gewoon"), "/dev/null", false));
    ::alarm(0);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    EXPECT_EQ(platform::OpenNativeFile(At("gewoon"), "wbx"), nullptr);
    EXPECT_EQ(platform::LastFailure(), EEXIST);
    std::FILE* append = platform::OpenNativeFile(At("gewoon"), "ab");
    ASSERT_NE(append, nullptr);
    std::fputs(" erbij", append);
    std::fclose(append);
    EXPECT_EQ(Contents(At("gewoon")), "inhoud erbij");
    std::FILE* update = platform::OpenNativeFile(At("gewoon"), "r+b");
    ASSERT_NE(update, nullptr);
    std::fputs("I", update);
    std::fclose(update);
    EXPECT_EQ(Contents(At("gewoon")), "Inhoud erbij");
    Put(At("gewoon"), "nieuw");
    EXPECT_EQ(Contents(At("gewoon")), "nieuw");
    EXPECT_EQ(platform::OpenNativeFile(At("ontbreekt"), "rb"), nullptr);
    EXPECT_EQ(platform::LastFailure(), ENOENT);
}

// A copy into a folder makes a new file of its own with the source's bytes and last-write time,
// also of a file that tells no size (those of /proc) and of one larger than a block the system
// copies at a time; whatever stands under the name stays as it is, and a copy that fails
// leaves no file of its own.
TEST_F(NativeFileTest, ACopyIntoAFolderMakesANewFileOrNone) {
    std::filesystem::create_directory(dir / "in");
    const platform::RealFolder folder(dir.string(), "in");
    ASSERT_TRUE(folder.IsOpen());
    Put(At("klein"), "inhoud");
    Put(At("groot"), std::string((9 << 20) + 5, 'g'));
    Put(At("leeg"), "");
    Put(At("in/bezet"), "van de gebruiker");
    std::filesystem::create_symlink(At("klein"), dir / "in" / "koppeling");
    std::filesystem::create_directory(dir / "map");
    struct Case {
        const char* what;
        std::string from;
        const char* name;
        platform::CopyFailure side;
        int cause;
        std::size_t told;  // the least number of times the progress is told
    };
    using platform::CopyFailure;
    const Case cases[] = {
        {"a file", At("klein"), "klein", CopyFailure::None, 0, 1},
        {"a large file", At("groot"), "groot", CopyFailure::None, 0, 3},
        {"an empty file", At("leeg"), "leeg", CopyFailure::None, 0, 0},
        {"a file that tells no size", "/proc/self/status", "status", CopyFailure::None, 0, 1},
        {"a name taken", At("klein"), "bezet", CopyFailure::Target, EEXIST, 0},
        {"a link under the name", At("klein"), "koppeling", CopyFailure::Target, EEXIST, 0},
        {"a missing source", At("ontbreekt"), "ontbreekt", CopyFailure::Source, ENOENT, 0},
        {"a folder", At("map"), "map", CopyFailure::Source, EISDIR, 0},
        {"a file that cannot be read", "/proc/self/mem", "mem", CopyFailure::Source, EIO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearLastFailure();
        platform::CopyFailure side = platform::CopyFailure::Target;
        std::vector<std::uint64_t> told;
        const bool copied = platform::CopyNativeFileInto(
            c.from, folder, c.name, &side, [&](std::uint64_t bytes) { told.push_back(bytes); });
        EXPECT_EQ(copied, c.side == CopyFailure::None);
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(platform::LastFailure(), c.cause);
        EXPECT_GE(told.size(), c.told);
        const std::filesystem::path made = dir / "in" / c.name;
        if (copied) {
            const std::string bytes = Contents(made);
            EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
            if (c.from.starts_with("/proc")) {
                EXPECT_NE(bytes.find("Name:"), std::string::npos);
                continue;
            }
            EXPECT_EQ(bytes, Contents(c.from));
            EXPECT_EQ(told.empty() ? 0 : told.back(), bytes.size());
            EXPECT_EQ(platform::StatNative(made.string())->writeTime,
                      platform::StatNative(c.from)->writeTime);
        } else if (c.side == CopyFailure::Source) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(made)));
        }
    }
    EXPECT_EQ(Contents(dir / "in" / "bezet"), "van de gebruiker");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "in" / "koppeling"));
    EXPECT_EQ(Contents(At("klein")), "inhoud");
}

// A copy that cannot be written whole (the file-size limit stands in for a full disk) says so
// on the target's side and removes what it made.
TEST_F(NativeFileTest, ACopyIntoAFolderThatCannotBeWrittenLeavesNothing) {
    const platform::RealFolder folder(dir.string(), "");
    Put(At("groot"), std::string(1 << 20, 'g'));
    platform::CopyFailure side = platform::CopyFailure::None;
    {
        const FileSizeLimit limit(1 << 16);
        EXPECT_FALSE(platform::CopyNativeFileInto(At("groot"), folder, "kopie", &side));
    }
    EXPECT_EQ(side, platform::CopyFailure::Target);
    EXPECT_EQ(platform::LastFailure(), EFBIG);
    EXPECT_FALSE(std::filesystem::exists(At("kopie")));
}

// A place in a folder is found by the folders' identities on the way up from the nearest one that
// is there: a link or ".." that leads in counts, a name that merely begins like the folder's
// does not.
TEST_F(NativeFileTest, LiesWithinFolderGoesByTheFoldersThemselves) {
    std::filesystem::create_directories(dir / "p/doc/00");
    std::filesystem::create_directories(dir / "p2");
    std::filesystem::create_directories(dir / "elders");
    Put(At("p/doc/00/00000001.nuv"), "x");
    std::filesystem::create_directory_symlink(dir / "p/doc", dir / "elders/naar-doc");
    const std::string p = At("p");
    const struct Case {
        std::string path;
        bool within;
    } cases[] = {
        {At("p"), true},
        {At("p/"), true},
        {At("p/doc/00/00000001.nuv"), true},
        {At("p/nieuw/nog dieper/bestand"), true},
        {At("elders/naar-doc/nieuw"), true},
        {At("elders/../p/nieuw"), true},
        {At("p2/nieuw"), false},
        {At("elders/nieuw"), false},
        {At("p/../elders"), false},
        {"/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::LiesWithinFolder(c.path, p), c.within);
    }
    EXPECT_FALSE(platform::LiesWithinFolder(At("p/doc"), At("ontbreekt")));
}

}  // namespace

#include "platform/released_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fresh_test_folder.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
// Two steps and a bit: reported after the first two steps and at the end.
constexpr std::uint64_t kLarge = 2 * platform::FileToRelease::kStep + kMiB;
const std::string kTail = "the last bytes";

using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

class ReleasedFileTest : public ::testing::Test {
public:
    std::string At(const std::string& name) const { return (dir / name).string(); }

protected:
    void SetUp() override { dir = FreshTestFolder("nuv_released_test"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file of size bytes ending in kTail, its space mostly a hole.
    void WriteLarge(const std::string& name, std::uint64_t size) const {
        const int fd = ::open(At(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, kTail.data(), kTail.size(), static_cast<off_t>(size - kTail.size())),
                  static_cast<ssize_t>(kTail.size()));
        ::close(fd);
    }
    static std::string TailOf(int fd) {
        std::string tail(kTail.size(), '\0');
        const off_t end = ::lseek(fd, 0, SEEK_END);
        ::pread(fd, tail.data(), tail.size(), end - static_cast<off_t>(tail.size()));
        return tail;
    }

    // Replaces target with a small new file, recording the reports and, at each, that the new
    // file stands under the name.
    Reports ReplaceReporting(const std::string& target) {
        platform::ReplacementFile file(At(target), platform::PathForm::Native);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_TRUE(platform::WriteBinaryFile(file.TempPath(), "new"));
        Reports reports;
        EXPECT_TRUE(file.Commit({.released = [&](std::uint64_t released, std::uint64_t total) {
            reports.emplace_back(released, total);
            std::string now;
            platform::ReadBinaryFile(At(target), now);
            EXPECT_EQ(now, "new");
        }}));
        return reports;
    }

    std::filesystem::path dir;
};

// The replaced file's space comes back in steps, told after each; a file with another name, one
// that another reader holds open, a small one and a link are let go of at once and told once,
// and whatever reaches the old bytes still reads them whole.
TEST_F(ReleasedFileTest, AReplacedLargeFileIsCutBackInStepsOnlyWhereNobodyElseHasIt) {
    const Reports inSteps = {{64 * kMiB, kLarge}, {128 * kMiB, kLarge}, {kLarge, kLarge}};
    struct Case {
        const char* name;
        std::uint64_t size;
        std::function<int(ReleasedFileTest& test)> keep;  // a file descriptor to the old bytes
        Reports reports;
    };
    const Case cases[] = {
        {"alone", kLarge, nullptr, inSteps},
        {"another name",
         kLarge,
         [](ReleasedFileTest& t) {
             std::filesystem::create_hard_link(t.At("store"), t.At("kept"));
             return ::open(t.At("kept").c_str(), O_RDONLY);
         },
         {{0, 0}}},
        {"open elsewhere",
         kLarge,
         [](ReleasedFileTest& t) { return ::open(t.At("store").c_str(), O_RDONLY); },
         {{kLarge, kLarge}}},
        {"small", platform::FileToRelease::kHeldFrom - 1, nullptr, {{0, 0}}},
        {"a link to it",
         kLarge,
         [](ReleasedFileTest& t) {
             std::filesystem::rename(t.At("store"), t.At("elsewhere"));
             std::filesystem::create_symlink(t.At("elsewhere"), t.At("store"));
             return ::open(t.At("elsewhere").c_str(), O_RDONLY);
         },
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteLarge("store", c.size);
        const int kept = c.keep ? c.keep(*this) : -1;
        EXPECT_EQ(ReplaceReporting("store"), c.reports);
        if (kept >= 0) {
            EXPECT_EQ(::lseek(kept, 0, SEEK_END), static_cast<off_t>(c.size));
            EXPECT_EQ(TailOf(kept), kTail);
            ::close(kept);
        }
    }
}

TEST_F(ReleasedFileTest, ADeletedLargeFileIsCutBackInSteps) {
    WriteLarge("backup", kLarge);
    Reports reports;
    EXPECT_TRUE(platform::DeleteFileInSteps(At("backup"), [&](std::uint64_t r, std::uint64_t t) {
        reports.emplace_back(r, t);
        EXPECT_FALSE(std::filesystem::exists(At("backup")));
    }));
    EXPECT_EQ(reports, (Reports{{64 * kMiB, kLarge}, {128 * kMiB, kLarge}, {kLarge, kLarge}}));
    EXPECT_FALSE(platform::DeleteFileInSteps(At("backup"), nullptr));
}

}  // namespace

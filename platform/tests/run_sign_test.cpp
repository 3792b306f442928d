#include "platform/run_sign.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fresh_test_folder.h"
#include "platform/text_mode.h"

namespace {

constexpr const char* kPrefix = "12.xml.sessie-";

class RunSignTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("nuv_run_sign_test");
        std::filesystem::create_directories(dir / "p/sys");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Base() const { return (dir / "p").string(); }
    std::vector<std::string> Live(const std::string& own = "") const {
        return platform::LiveRunSigns(Base(), "sys", kPrefix, own);
    }
    bool InSys(const std::string& name) const {
        return std::filesystem::exists(dir / "p/sys" / name);
    }

    // A process of its own makes a sign and is killed; answers the sign's name.
    std::string SignOfAKilledProcess() {
        int names[2];
        EXPECT_EQ(::pipe(names), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            platform::RunSign sign;
            const std::string name = sign.Make(Base(), "sys", kPrefix) ? sign.Name() : "";
            (void)!::write(names[1], name.c_str(), name.size() + 1);
            ::pause();
            _exit(0);
        }
        char name[512] = {};
        EXPECT_GT(::read(names[0], name, sizeof name), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(names[0]);
        ::close(names[1]);
        return name;
    }

    std::filesystem::path dir;
};

// A sign is seen by everyone but its own process for as long as it is made, and goes when
// that process removes it.
TEST_F(RunSignTest, ASignIsSeenWhileItsProcessHoldsIt) {
    platform::RunSign first, second;
    ASSERT_TRUE(first.Make(Base(), "sys", kPrefix));
    ASSERT_TRUE(second.Make(Base(), "sys", kPrefix));
    EXPECT_NE(first.Name(), second.Name());
    EXPECT_EQ(first.Name().rfind(kPrefix, 0), 0u);
    EXPECT_EQ(Live(first.Name()), std::vector<std::string>{second.Name()});
    EXPECT_EQ(Live(second.Name()), std::vector<std::string>{first.Name()});
    EXPECT_EQ(Live().size(), 2u);

    const std::string removed = second.Name();
    second.Remove();
    EXPECT_FALSE(InSys(removed));
    EXPECT_EQ(second.Name(), "");
    EXPECT_EQ(Live(first.Name()), std::vector<std::string>{});
}

// The lock of a killed process ends with it: its sign is no sign, and is cleared away, as is
// a sign left half made. What only looks like a sign (a link, a pipe) cannot be tested and counts
// as a running process's, and stays.
TEST_F(RunSignTest, SignsOfEndedProcessesAreNoSignsAndGo) {
    const std::string killed = SignOfAKilledProcess();
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(InSys(killed));
    ASSERT_TRUE(platform::WriteBinaryFile(
        (dir / "p/sys" / ("." + std::string(kPrefix) + "half")).string(), ""));
    std::filesystem::create_symlink(dir / "elders",
                                    dir / "p/sys" / (std::string(kPrefix) + "link"));
    ASSERT_EQ(::mkfifo((dir / "p/sys" / (std::string(kPrefix) + "pipe")).c_str(), 0600), 0);

    const std::vector<std::string> live = Live();
    EXPECT_EQ(live.size(), 2u);
    EXPECT_FALSE(InSys(killed));
    EXPECT_FALSE(InSys("." + std::string(kPrefix) + "half"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "p/sys" / (std::string(kPrefix) + "link")));
    EXPECT_TRUE(InSys(std::string(kPrefix) + "pipe"));
}

// A process forked from the one that made a sign lets go of it without ending it.
TEST_F(RunSignTest, AbandonedInAForkedProcessTheSignStaysItsMakers) {
    platform::RunSign sign;
    ASSERT_TRUE(sign.Make(Base(), "sys", kPrefix));
    const pid_t child = ::fork();
    if (child == 0) {
        sign.Abandon();
        _exit(0);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(Live(), std::vector<std::string>{sign.Name()});
}

// Only a real folder gets a sign: none is made through a link, nor where there is no folder.
TEST_F(RunSignTest, NoSignIsMadeOutsideARealFolder) {
    std::filesystem::create_directories(dir / "elders");
    std::filesystem::create_symlink(dir / "elders", dir / "p/linked");
    platform::RunSign sign;
    EXPECT_FALSE(sign.Make(Base(), "linked", kPrefix));
    EXPECT_FALSE(sign.Make(Base(), "missing", kPrefix));
    EXPECT_FALSE(sign.IsMade());
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elders"));
}

}  // namespace

#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "fresh_test_folder.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

class WriteSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("nuv_signals_test"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    // Runs body in a child process that starts as the program does; the child's exit status.
    static int InProgramChild(const std::function<bool()>& body) {
        const pid_t child = ::fork();
        if (child == 0) {
            platform::IgnoreWriteSignals();
            ::_exit(body() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::filesystem::path dir;
};

// Without the signals ignored, the first write past the limit or into the closed pipe ends the
// process (exit 153 under a shell for the limit); with them, the write fails and the writer's
// own check reports it, leaving the target as it was.
TEST_F(WriteSignalsTest, AWritePastTheLimitOrIntoAClosedPipeFailsInsteadOfEndingTheProgram) {
    platform::WriteBinaryFile(At("12.xml"), std::string(4096, 'x'));
    platform::WriteBinaryFile(At("12.xml~"), "old");
    struct Case {
        const char* what;
        std::function<bool()> write;  // true when the write failed as a write check sees it
    };
    const Case cases[] = {
        {"a copy past the file-size limit",
         [this] {
             rlimit limit{};
             ::getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 1024;
             ::setrlimit(RLIMIT_FSIZE, &limit);
             return !platform::CopyFileReplacing(At("12.xml"), At("12.xml~"), false);
         }},
        {"a write into a pipe whose reader is gone",
         [] {
             int pipe[2];
             if (::pipe(pipe) != 0) return false;
             ::close(pipe[0]);
             return ::write(pipe[1], "x", 1) == -1 && errno == EPIPE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = InProgramChild(c.write);
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string backup;
    platform::ReadBinaryFile(At("12.xml~"), backup);
    EXPECT_EQ(backup, "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no temporary
}

TEST(StartDetachedTest, AProgramThatIsNotOnThePathIsNotStarted) {
    EXPECT_FALSE(platform::StartDetached("nuv-geen-programma-op-het-pad", {}));
    EXPECT_FALSE(platform::StartDetached("/nergens/nuv-geen-programma", {}));
}

// The signals stay ignored in the program only: a program it starts handles them as usual.
TEST_F(WriteSignalsTest, StartedProgramsHandleThemAsUsual) {
    const std::string out = At("ignored");
    const int status = InProgramChild([&] {
        return platform::StartDetached("sh", {"-c", "grep ^SigIgn: /proc/self/status > " + out});
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string line;
    for (int i = 0; i < 200 && line.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform::ReadBinaryFile(out, line);
    }
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    for (int signal : {SIGPIPE, SIGXFSZ}) {
        EXPECT_EQ(ignored & (1ULL << (signal - 1)), 0u) << "signal " << signal;
    }
}

}  // namespace

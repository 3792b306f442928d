/*
 * Tests that the platform calls keep the system error of a failing call in LastFailure. That error
 * must stay there through later successes until ClearLastFailure, and writes past the file-size
 * limit must end in EFBIG. Each table case clears the failure, runs one call, and compares the
 * recorded error with the one expected.
 */
#include "platform/failure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "file_size_limit.h"
#include "fresh_test_folder.h"
#include "platform/append_file.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

class FailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("nuv_failure_test");
        std::filesystem::create_directories(dir / "folder");
        platform::WriteBinaryFile(At("file"), "bytes");
        // Clearing here keeps any error from the setup writes out of the tests.
        platform::ClearLastFailure();
    }
    void TearDown() override {
        // Gives the owner back all rights on the folder so that remove_all is not stopped by
        // rights a test took away.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(FailureTest, EachFailingCallKeepsTheErrorTheSystemGave) {
    // A 300-character name is longer than a single name may be on common Linux file systems, so
    // the open fails with ENAMETOOLONG.
    const std::string tooLong = At(std::string(300, 'n'));
    struct Case {
        const char* what;
        std::function<bool()> call;
        int error;
    };
    const Case cases[] = {
        {"copy of a missing file",
         [&] { return platform::CopyNativeFile(At("missing"), At("c"), false); }, ENOENT},
        {"copy of a folder", [&] { return platform::CopyNativeFile(At("folder"), At("c"), false); },
         EISDIR},
        {"copy over a file kept",
         [&] { return platform::CopyNativeFile(At("file"), At("file"), true); }, EEXIST},
        {"copy below a file",
         [&] { return platform::CopyNativeFile(At("file"), At("file/c"), false); }, ENOTDIR},
        {"open of a name too long",
         [&] { return platform::OpenNativeFile(tooLong, "wb") != nullptr; }, ENAMETOOLONG},
        {"folder that exists", [&] { return platform::CreateNativeDirectory(At("folder")); },
         EEXIST},
        {"folders below a file", [&] { return platform::CreateNativeDirectories(At("file/a/b")); },
         ENOTDIR},
        {"delete of a missing file", [&] { return platform::DeleteNativeFile(At("missing")); },
         ENOENT},
        {"rename of a missing file",
         [&] { return platform::RenameNativeFile(At("missing"), At("r")); }, ENOENT},
        {"rename onto a name taken",
         [&] { return platform::RenameNativeUnlessExists(At("folder"), At("file")); }, EEXIST},
        {"temporary file in a missing folder",
         [&] { return !platform::NativeTempFileName(At("missing"), "t").empty(); }, ENOENT},
        {"replacement of a folder",
         [&] {
             return platform::ReplacementFile(At("folder"), platform::PathForm::Native).IsOpen();
         },
         EISDIR},
        {"append to a file in a missing folder",
         [&] { return platform::AppendFile(At("missing/log")).IsOpen(); }, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing before each case matters because a recorded failure outlives later calls, so an
        // earlier case's error could otherwise pass for this one's.
        platform::ClearLastFailure();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(platform::LastFailure(), c.error);
    }
}

TEST_F(FailureTest, AFileWithoutWriteRightsIsNotReplacedEvenForTheSuperuser) {
    // Only the owner's read right is left; the expectation must hold under root too, where the
    // kernel alone would not stop the write.
    std::filesystem::permissions(At("file"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(platform::ReplacementFile(At("file"), platform::PathForm::Native).IsOpen());
    EXPECT_EQ(platform::LastFailure(), EACCES);
}

TEST_F(FailureTest, WritesBeyondTheFileSizeLimitKeepEfbig) {
    // 64 KiB is far above the 1000-byte limit, so every write in the table runs past it.
    const std::string big(64 * 1024, 'x');
    platform::WriteBinaryFile(At("big"), big);
    const FileSizeLimit limit(1000);
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"whole-file write", [&] { return platform::WriteBinaryFile(At("w"), big); }},
        {"copy", [&] { return platform::CopyNativeFile(At("big"), At("c"), false); }},
        {"copy through a replacement",
         [&] { return platform::CopyFileReplacing(At("big"), At("file"), false); }},
        {"append",
         [&] {
             platform::AppendFile log(At("log"));
             return log.Append(big, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearLastFailure();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(platform::LastFailure(), EFBIG);
    }
    std::string kept;
    // The copy that failed through a replacement must leave the existing target's bytes untouched.
    ASSERT_TRUE(platform::ReadBinaryFile(At("file"), kept, platform::PathForm::Native));
    EXPECT_EQ(kept, "bytes");
}

TEST_F(FailureTest, TheFailureStaysThroughSuccessesAndCleanupUntilCleared) {
    EXPECT_FALSE(platform::CopyNativeFile(At("missing"), At("c"), false));
    EXPECT_TRUE(platform::CopyNativeFile(At("file"), At("c"), false));
    { platform::ReplacementFile unused(At("file"), platform::PathForm::Native); }
    EXPECT_FALSE(platform::FileExists(At("missing")));
    EXPECT_FALSE(platform::StatNative(At("missing")));
    // The ENOENT from the first call is still there after the successful copy, the uncommitted
    // replacement and two lookups that find nothing.
    EXPECT_EQ(platform::LastFailure(), ENOENT);
    platform::ClearLastFailure();
    EXPECT_EQ(platform::LastFailure(), 0);
    // Failed records the error it is given and returns false.
    EXPECT_FALSE(platform::Failed(EROFS));
    EXPECT_EQ(platform::LastFailure(), EROFS);
}

}  // namespace

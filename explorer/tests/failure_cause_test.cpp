#include "operations/failure_cause.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "operations/stored_files/running_log.h"
#include "platform/failure.h"

namespace {

// The errors a write meets on a user's machine and the program's own reasons, grouped as the
// user is to hear them: the errors of one group are one cause to the user (a quota reached is
// a full disk), those of different groups are not.
const std::vector<std::vector<int>> kToldAlike = {
    {ENOSPC, EDQUOT},
    {EROFS},
    {EACCES, EPERM},
    {EFBIG},
    {ENAMETOOLONG},
    {ELOOP},
    {ENOTDIR},
    {ENOENT},
    {EEXIST},
    {EISDIR},
    {EIO},
    {EBUSY, ETXTBSY},
    {EMFILE, ENFILE},
    {ENOMEM},
    {ESTALE, ENOTCONN},
    {kCauseProjectNotReadWhole},
    {kCauseStoredFileMissing},
    {kCauseOtherWriterBusy},
    {kCauseDocFolderUnusable},
};

// Each such error has a cause of the program's own, not the system's text, written as the
// clause after a colon that ends a sentence; the errors of a group share it and no other group
// has it.
TEST(FailureCauseTest, EachErrorHasItsDutchCause) {
    std::set<std::string> causes;
    for (const std::vector<int>& alike : kToldAlike) {
        const std::string cause = FailureCause(alike.front());
        SCOPED_TRACE(cause);
        ASSERT_FALSE(cause.empty());
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(cause.front())));
        EXPECT_NE(cause.back(), '.');
        EXPECT_TRUE(causes.insert(cause).second) << "another group has the same cause";
        for (int error : alike) {
            SCOPED_TRACE(error);
            EXPECT_EQ(FailureCause(error), cause);
            EXPECT_EQ(cause.find(std::strerror(error)), std::string::npos);
            EXPECT_EQ(FailureCauseSuffix(error), ": " + cause);
        }
    }
}

TEST(FailureCauseTest, AnErrorWithoutATextOfItsOwnIsNamedAsTheSystemNamesIt) {
    EXPECT_EQ(FailureCause(EXDEV), "het systeem meldt: " + std::string(std::strerror(EXDEV)));
}

TEST(FailureCauseTest, AnUnknownCauseAddsNothing) {
    EXPECT_EQ(FailureCause(0), "");
    EXPECT_EQ(FailureCauseSuffix(0), "");
}

// A message that tells of a failure names the cause that the failing call kept, right after
// what failed; without one it names none.
TEST(FailureCauseTest, TheCauseReachesTheMessageThatNamesTheFailure) {
    const std::string log = "/nuv/saveinfo.bin";
    for (const int error : {EROFS, EXDEV}) {
        SCOPED_TRACE(error);
        platform::Failed(error);
        EXPECT_NE(LogNotUpdatedText(log).find(FailureCauseSuffix(error) + ". "), std::string::npos)
            << LogNotUpdatedText(log);
    }
    platform::ClearLastFailure();
    EXPECT_EQ(LogNotUpdatedText(log).find(": "), std::string::npos) << LogNotUpdatedText(log);
}

}  // namespace

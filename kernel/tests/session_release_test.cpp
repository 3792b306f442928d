// The end of every session at once, for a program that runs one session after another in one
// process: what comes after starts as the first session of the process did.
#include <gtest/gtest.h>

#include <string>

#include "current_session.h"
#include "demo_copy.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/session.h"
#include "nuvcore/unread_project_file.h"
#include "session_release.h"
#include "store_stamp.h"

namespace {

using NUVKernel::GlobalSession;
using NUVKernel::detail::CurrentSession;
using NUVKernel::detail::ReleaseAllSessions;

// Each test begins with a released kernel, where the first session's record is where the first
// after the next release will be (where the records come from the pool).
class SessionReleaseTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAllSessions(); }
};

// The demo, opened and written again after the release, with documents of the session before
// made through its wrapper (freed records waiting to be used again) and a session let go.
TEST_F(SessionReleaseTest, AProjectOpenedAfterTheReleaseIsReadAndWrittenAsBefore) {
    DemoCopy copy;
    const ProjectCounts first = copy.Open();
    ASSERT_EQ(first.documents, 12);
    const std::string firstWrite = copy.Root() + "/sys\\eerste.xml";
    ASSERT_EQ(nuvWriteFile(0, firstWrite.c_str(), false), 0);
    for (int i = 0; i < 3; ++i) GlobalSession::Create(NUVKernel::CreateDocument);
    copy.Open();
    nuvSetFile(copy.SystematicsPath().c_str(), copy.StorePath().c_str(), false, false, nullptr);

    ReleaseAllSessions();
    EXPECT_EQ(CurrentSession(), nullptr);

    const ProjectCounts again = copy.Open();
    EXPECT_EQ(again.documents, first.documents);
    EXPECT_EQ(again.folders, first.folders);
    const std::string secondWrite = copy.Root() + "/sys\\tweede.xml";
    ASSERT_EQ(nuvWriteFile(0, secondWrite.c_str(), false), 0);
    EXPECT_EQ(copy.Read(copy.Root() + "/sys/tweede.xml"),
              copy.Read(copy.Root() + "/sys/eerste.xml"));
}

// A new session may get the very record of one before it: nothing the kernel kept of that one
// holds for it.
TEST_F(SessionReleaseTest, ASessionAfterTheReleaseIsNewToTheKernel) {
    DemoCopy copy;
    const std::string whole = copy.Read(copy.StoreFile());
    copy.Write(copy.StoreFile(), whole.substr(0, whole.size() / 2));
    copy.Open();
    ASSERT_FALSE(NUVKernel::UnreadProjectFile().empty());
    const std::string writerBefore = NUVKernel::detail::StoreWriterName(CurrentSession());

    ReleaseAllSessions();
    GlobalSession::Initialise(nullptr, true);

    EXPECT_EQ(NUVKernel::UnreadProjectFile(), "");
    EXPECT_FALSE(NUVKernel::detail::StoreSeen(CurrentSession()));
    EXPECT_NE(NUVKernel::detail::StoreWriterName(CurrentSession()), writerBefore);
}

}  // namespace

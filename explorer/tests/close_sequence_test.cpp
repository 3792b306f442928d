#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "app/nuv_app.h"
#include "nuvcore/global_session.h"
#include "frame/pane_pointers.h"
#include "operations/project_state.h"
#include "res/resource.h"

namespace {

class CloseSequenceTest : public ExplorerTest {
protected:
    // A project opened as the start-up opens it, with the lock written by an activation.
    CMainFrame* OpenWithFrame(int role) {
        WriteProject();
        OpenProject();
        userRole = role;
        settingsPath = Path("settings.ini");
        CMainFrame* frame = CreateMainFrame();
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        EXPECT_TRUE(Exists("sys\\12.xml~"));
        EXPECT_TRUE(Exists("sys\\12.xml.lock"));
        EXPECT_FALSE(Exists("sys\\12.cpy"));
        return frame;
    }
};

struct CloseCase {
    const char* name;
    int userRole;
    bool keepBackup;  // the undo of additions cleared the flag
    bool storeWritten;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class OrderlyCloseTest : public CloseSequenceTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OrderlyCloseTest, ClosingTheWindowEndsTheProject) {
    const CloseCase& c = GetParam();
    CMainFrame* frame = OpenWithFrame(c.userRole);
    std::string before = Read("sys\\12.xml");
    if (c.keepBackup) NUVKernel::GlobalSession::Instance()->SetRemoveBackupFileOnClose(false);

    frame->SendMessage(WM_CLOSE);

    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Exists("sys\\12.cpy"), c.storeWritten);
    if (!c.storeWritten) {
        EXPECT_EQ(Read("sys\\12.xml"), before);
    }
    EXPECT_EQ(Exists("sys\\12.xml~"), c.keepBackup);
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

INSTANTIATE_TEST_SUITE_P(Roles, OrderlyCloseTest,
                         ::testing::Values(CloseCase{"administrator", 1, false, true},
                                           CloseCase{"ordinary", 2, false, false},
                                           CloseCase{"administratorKeepingBackup", 1, true, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CloseSequenceTest, AdministratorWithoutAProjectClosesWithoutWriting) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_FALSE(Exists("sys\\12.xml"));
}

TEST_F(CloseSequenceTest, ExitButtonEndsTheProcessAtOnce) {
    CMainFrame* frame = OpenWithFrame(1);
    try {
        frame->SendMessage(WM_COMMAND, ID_EXIT_AT_ONCE);
        ADD_FAILURE() << "the process went on";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    EXPECT_FALSE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
    EXPECT_FALSE(Exists("settings.ini"));
    EXPECT_TRUE(frame->IsWindow());  // no orderly destruction
}

}  // namespace

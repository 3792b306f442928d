#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "operations/project_state.h"
#include "res/resource.h"

namespace {

class FrameCommandsTest : public ExplorerTest {
protected:
    // The project open with the frame over it, for a user of role.
    CMainFrame* OpenWithFrame(int role) {
        WriteProject();
        OpenProject();
        userRole = role;
        return CreateMainFrame();
    }
};

class UndoAdditionsTest : public FrameCommandsTest, public ::testing::WithParamInterface<int> {};

// The undo of additions ends the program for every user and keeps the session backup, so that
// the next start offers the store back as it was.
TEST_P(UndoAdditionsTest, EndsTheProgramKeepingTheBackup) {
    CMainFrame* frame = OpenWithFrame(GetParam());
    ASSERT_TRUE(Exists("sys\\12.xml~"));
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_COMMAND, ID_UNDO_ADDITIONS);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    const ScriptedPrompts::Record& shown = prompts.Shown().front();
    EXPECT_EQ(shown.text,
              "De applicatie wordt afgesloten. Start deze hierna opnieuw op en kies bij herstellen "
              "voor Ja");
    EXPECT_EQ(shown.caption, "NUV verkenner");
    EXPECT_EQ(shown.type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

INSTANTIATE_TEST_SUITE_P(Roles, UndoAdditionsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "administrator" : "ordinaryUser";
                         });

}  // namespace

#include <QWidget>

#include "app/nuv_app.h"
#include "app/nuv_cmd_line_info.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/process_control.h"
#include "operations/project/project_state.h"

namespace {

class TemplateEditorTest : public ExplorerTest {
protected:
    void ForgetRequest() {
        templateEditorMode = false;
        templateEditorPath.clear();
    }
};

struct SwitchCase {
    const char* argument;
    bool beforeOpen;  // recognised before anything is opened, with the template path
    bool afterOpen;   // recognised by the command-line parser, with no path
};

TEST_F(TemplateEditorTest, SwitchesOnTheCommandLine) {
    const SwitchCase cases[] = {
        {"/LENVIC", true, true},      {"/Sjabloon", true, true},  {"-lenvic", false, true},
        {"lenvic", false, true},      {"SJABLOON", false, true},  {"/lenvicx", false, false},
        {"lenvic.exe", false, false}, {"rapport.pdf", false, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.argument);
        theApp.SetArguments({c.argument});
        ForgetRequest();
        EXPECT_EQ(theApp.TemplateEditorRequested(), c.beforeOpen);
        EXPECT_EQ(templateEditorPath, c.beforeOpen ? "template\\_7.xml" : "");

        ForgetRequest();
        NUVCmdLineInfo info;
        theApp.ParseCommandLine(info);
        EXPECT_EQ(templateEditorMode, c.afterOpen);
        EXPECT_EQ(templateEditorPath, "");
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    }
}

TEST_F(TemplateEditorTest, MarkerInTheWorkingFolderHandsOverBeforeAnyWindow) {
    Write("SJABLOONBEHEERDER", "");
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(pMainFrame, nullptr);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "lenvic");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{"template/_7.xml"});
}

TEST_F(TemplateEditorTest, DashSwitchOpensFirstAndHandsOverWithoutShowingTheWindow) {
    columnsBuilt = true;  // the project counts as open: the open has tests of its own
    theApp.SetArguments({"-lenvic"});
    EXPECT_FALSE(theApp.InitInstance());
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    EXPECT_FALSE(theApp.m_pMainWnd->GetWidget()->isVisible());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "lenvic");
    EXPECT_TRUE(started[0].arguments.empty());
}

// A missing editor is told; then the run ends as after the hand-over, before any window for
// the '/' switch, with the window never shown for the '-' switch.
TEST_F(TemplateEditorTest, HandOverEndsTheRunEvenWhenTheEditorIsMissing) {
    fw::SetProgramStarter([this](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program, arguments});
        return false;
    });
    const std::string missing =
        "De sjablooneditor lenvic kon niet worden gestart: het programma is niet gevonden in de "
        "mappen van PATH, of het mag niet worden uitgevoerd.\n\nDe NUV verkenner wordt "
        "afgesloten.";
    for (const char* argument : {"/lenvic", "-lenvic"}) {
        SCOPED_TRACE(argument);
        const std::size_t told = prompts.MessageTexts().size();
        ForgetRequest();
        started.clear();
        columnsBuilt = true;  // the project counts as open: the open has tests of its own
        theApp.SetArguments({argument});
        prompts.AnswerMessage(IDOK);
        EXPECT_FALSE(theApp.InitInstance());
        prompts.ExpectAllAnswered();
        EXPECT_EQ(started.size(), 1u);
        ASSERT_EQ(prompts.MessageTexts().size(), told + 1);
        EXPECT_EQ(prompts.MessageTexts().back(), missing);
        if (theApp.m_pMainWnd) {
            EXPECT_FALSE(theApp.m_pMainWnd->GetWidget()->isVisible());
        }
        theApp.CloseAllDocuments(false);
        theApp.m_pMainWnd = nullptr;
    }
}

TEST_F(TemplateEditorTest, FileNamesAreIgnored) {
    columnsBuilt = true;  // the project counts as open: the open has tests of its own
    Write("rapport.pdf", "x");
    theApp.SetArguments({"rapport.pdf"});
    EXPECT_TRUE(theApp.InitInstance());
    EXPECT_TRUE(started.empty());
    ASSERT_NE(pMainFrame, nullptr);
    EXPECT_TRUE(pMainFrame->GetWidget()->isVisible());
}

}  // namespace

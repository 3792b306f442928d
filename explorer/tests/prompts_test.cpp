#include "explorer_fixture.h"
#include "nuvcore/utils.h"
#include "platform/path.h"
#include "framework/prompts.h"

namespace {

using PromptsTest = ExplorerTest;

TEST_F(PromptsTest, MessageBoxesCarryTheApplicationTitleUnlessGivenACaption) {
    prompts.AnswerMessage(IDNO);
    EXPECT_EQ(fw::ShowMessageBox("Vraag?", MB_YESNO), IDNO);
    fw::ShowMessageBox("Let op", MB_OK | MB_ICONEXCLAMATION, "Ongeldige foldernaam");
    NUVKernel::ShowMessage("uit de kern");
    ASSERT_EQ(prompts.Shown().size(), 3u);
    EXPECT_EQ(prompts.Shown()[0].caption, "NUV verkenner");
    EXPECT_EQ(prompts.Shown()[0].type, MB_YESNO);
    EXPECT_EQ(prompts.Shown()[1].caption, "Ongeldige foldernaam");
    EXPECT_EQ(prompts.Shown()[2].text, "uit de kern");
    EXPECT_EQ(prompts.Shown()[2].caption, "NUV verkenner");
}

TEST_F(PromptsTest, FileDialogsLeaveTheWorkingDirectoryAtTheChosenFolder) {
    Write("keuze\\a.txt", "a");
    Write("opslag\\b.txt", "b");
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("keuze\\a.txt")});
    EXPECT_EQ(fw::ShowOpenFilesDialog({}).size(), 1u);
    EXPECT_EQ(platform::CurrentDirectory(), Path("keuze") + "/");

    prompts.AnswerPaths(fw::PromptKind::SaveFile, {Path("opslag\\b.txt")});
    EXPECT_EQ(fw::ShowSaveFileDialog({}), Path("opslag\\b.txt"));
    EXPECT_EQ(platform::CurrentDirectory(), Path("opslag") + "/");

    std::string before = platform::CurrentDirectory();
    EXPECT_TRUE(fw::ShowOpenFilesDialog({}).empty());  // cancelled
    EXPECT_EQ(platform::CurrentDirectory(), before);
}

}  // namespace

/*
 * Tests the prompts service. Message boxes get the application title unless given a caption, file
 * dialogs move the working directory to the chosen folder, and the scripted service fails a test
 * for prompts nobody scripted and for answers left over. A real Qt message box is also driven
 * through a zero-delay timer to check that a long text scrolls and its buttons still answer.
 * PromptsTest is ExplorerTest itself, so fw prompts go to the fixture's scripted prompts.
 */
#include <gtest/gtest-spi.h>
#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "explorer_fixture.h"
#include "framework/qt_prompts.h"
#include "nuvcore/utils.h"
#include "platform/path.h"
#include "framework/prompts.h"

namespace {

using PromptsTest = ExplorerTest;

TEST_F(PromptsTest, MessageBoxesCarryTheApplicationTitleUnlessGivenACaption) {
    // The three answers are used in the order the three boxes come up.
    prompts.AnswerMessage(IDNO);
    prompts.AnswerMessage(IDOK);
    prompts.AnswerMessage(IDOK);
    EXPECT_EQ(fw::ShowMessageBox("Vraag?", MB_YESNO), IDNO);
    fw::ShowMessageBox("Let op", MB_OK | MB_ICONEXCLAMATION, "Ongeldige foldernaam");
    // Messages from the kernel go through the same service and get the same title.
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
    // After the dialog the working directory is the chosen file's folder, with a trailing
    // separator.
    EXPECT_EQ(platform::CurrentDirectory(), Path("keuze") + "/");

    prompts.AnswerPaths(fw::PromptKind::SaveFile, {Path("opslag\\b.txt")});
    EXPECT_EQ(fw::ShowSaveFileDialog({}), Path("opslag\\b.txt"));
    EXPECT_EQ(platform::CurrentDirectory(), Path("opslag") + "/");

    std::string before = platform::CurrentDirectory();
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {});
    EXPECT_TRUE(fw::ShowOpenFilesDialog({}).empty());  // cancelled
    EXPECT_EQ(platform::CurrentDirectory(), before);
}

}  // namespace

namespace {

// The scripted service the tests rely on fails a test for what nobody scripted.
TEST(ScriptedPromptsTest, FailsOnUnscriptedPromptsAndOnAnswersLeftOver) {
    // A yes/no box that was not scripted fails the test and is answered IDNO.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            EXPECT_EQ(script.Message("Doorgaan?", "", MB_YESNO), IDNO);
        },
        "unscripted message box: \"Doorgaan?\"");
    // Answers are kept per prompt kind, so a message box that comes where a folder browser was
    // scripted fails.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.AnswerPaths(fw::PromptKind::BrowseFolder, {"/tmp"});
            script.Message("Let op", "", MB_OK);
            script.BrowseFolder({});
        },
        "a message box came where a folder browser was scripted");
    // An answer still unused when the script is destroyed, at the end of the block, fails the
    // test.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.AnswerMessage(IDYES);
        },
        "an answer for a message box was never asked for");

    ScriptedPrompts allowing;
    // Plain OK boxes are then answered IDOK without a script, but a yes/no box still fails.
    allowing.AllowPlainMessages();
    EXPECT_EQ(allowing.Message("Let op", "", MB_OK), IDOK);
    EXPECT_NONFATAL_FAILURE(allowing.Message("Doorgaan?", "", MB_YESNO), "unscripted message box");
}

// What the message box on screen offers, read while it is up; then it is answered with the
// button of that text.
struct ShownBox {
    // Set when the box shows its text in a scrolling QPlainTextEdit instead of a plain label.
    bool scrolls = false;
    QString text;
    QString caption;
};

void AnswerBoxWith(const QString& button, ShownBox& shown) {
    // The zero-delay timer runs once the modal box's own event loop is going. shown is captured by
    // reference, so it must outlive the box; it does, because Message returns only after the
    // click. If no modal widget is up, nothing is read or clicked, and the first button whose text
    // matches exactly is clicked.
    QTimer::singleShot(0, [&shown, button] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        shown.caption = box->windowTitle();
        if (auto* field = box->findChild<QPlainTextEdit*>()) {
            shown.scrolls = true;
            shown.text = field->toPlainText();
        }
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
    });
}

TEST_F(PromptsTest, ALongMessageScrollsAndKeepsItsButtons) {
    std::string text = "De import is afgerond met fouten:\n\n";
    // 200 lines make the text long enough that the box must scroll.
    for (int i = 0; i < 200; ++i) text += "Regel " + std::to_string(i) + ": Onbekende bewerking: x\n";
    fw::QtPrompts qt;
    ShownBox shown;
    AnswerBoxWith("Nee", shown);
    // "Nee" is the button for NO, so the box returns IDNO and keeps the given caption in place of
    // the application title.
    EXPECT_EQ(qt.Message(text, "Er zijn fouten opgetreden", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_TRUE(shown.scrolls);
    EXPECT_EQ(shown.text, QString::fromStdString(text));
    EXPECT_EQ(shown.caption, "Er zijn fouten opgetreden");
}

}  // namespace

/*
 * Checks the tooltip text the frame gives a command id: the part of the command's string after its
 * newline, or empty when there is no string, no newline or id 0. With a project open, the
 * index-level and document-type tip ids instead give descriptions from the project's systematics,
 * cut to 79 characters. A toolbar button shows that same text when it gets a tooltip event.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolTip>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "res/resource.h"

namespace {

using ToolTipTest = ExplorerTest;

TEST_F(ToolTipTest, TextAfterTheNewlineOfTheString) {
    const std::pair<UINT, std::string> cases[] = {
        {ID_ADD_DOCUMENTS, "Document toevoegen"},
        {ID_HISTORY, "Historie aan/uit"},
        {ID_EXIT_AT_ONCE, ""},          // no string
        {ID_TOGGLE_INSERT_BUTTONS, ""},  // a string without a newline
        {0, ""},
        {ID_INDEX_LEVEL_TIPS[0], ""},   // "1" without a project: no description
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FrameToolTipText(id), text);
    }
}

TEST_F(ToolTipTest, OneCharacterTextsBecomeTheDescriptionsOfTheProjectsTypes) {
    WriteProject();
    OpenProject();
    const std::pair<UINT, std::string> cases[] = {
        {ID_INDEX_LEVEL_TIPS[0], "Projectmappen"},  {ID_INDEX_LEVEL_TIPS[1], "Index 0"},
        {ID_INDEX_LEVEL_TIPS[2], "Index 1"},        {ID_INDEX_LEVEL_TIPS[3], ""},
        {ID_DOCUMENT_TYPE_TIPS[0], "Documenttype 0"}, {ID_DOCUMENT_TYPE_TIPS[1], "Documenttype 1"},
        {ID_DOCUMENT_TYPE_TIPS[8], ""},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FrameToolTipText(id), text);
    }
}

TEST_F(ToolTipTest, ALongDescriptionIsCutTo79Characters) {
    WriteProject();
    std::string systematics = Read("template\\_7.xml");
    std::string longName(120, 'x');
    // 14 is the length of "Documenttype 0". Its 120 x's should come back as 79.
    systematics.replace(systematics.find("Documenttype 0"), 14, longName);
    Write("template\\_7.xml", systematics);
    OpenProject();
    EXPECT_EQ(FrameToolTipText(ID_DOCUMENT_TYPE_TIPS[0]), std::string(79, 'x'));
}

TEST_F(ToolTipTest, ToolbarButtonsShowTheFramesText) {
    CMainFrame* frame = CreateMainFrame();
    frame->ShowWindow(SW_SHOW);
    auto hover = [&](UINT id) {
        QWidget* button = frame->ToolBar().ToolBar()->widgetForAction(frame->ToolBar().ButtonAction(id));
        // A tooltip help event at (4, 4) inside the button, sent at once. The tooltip's visibility
        // is read right after, so an empty string means none was shown.
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(ID_EXIT_AT_ONCE), QString());
    EXPECT_EQ(hover(ID_SAVE_DOCUMENTS), QStringLiteral("Opslaan als"));
}

}  // namespace

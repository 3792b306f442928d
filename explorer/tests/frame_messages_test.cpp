/*
 * Tests how the main frame handles its private messages and commands: which messages it sends on
 * to the folder tree, document list and metadata panel, and how it changes the global view flags,
 * toolbar buttons, menu checks and status bar. Each test gets a new frame, with the messages from
 * its creation already drained. It then sends one message and compares what TakeSent recorded.
 * Filter dialogs the frame opens are answered by ModalDialogs callbacks queued before the message
 * is sent. Tests that count documents write and open a project first; the others run with no
 * project open.
 */
#include <QTest>

#include "dialog_input.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/file_system.h"
#include "res/resource.h"

namespace {

class FrameMessagesTest : public ExplorerTest {
protected:
    // Draining here keeps the messages sent while the frame was built out of the first Handle
    // result.
    void SetUp() override {
        ExplorerTest::SetUp();
        frame = CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        TakeSent();
    }

    // What the frame sent on, leaving out the message it was given.
    std::vector<Sent> Handle(UINT message, WPARAM wParam = 0) {
        frame->SendMessage(message, wParam);
        std::vector<Sent> sent = TakeSent();
        // Only a leading entry aimed at the frame is dropped, so a message the frame later sends
        // to itself, such as ID_PINNING, stays in the result.
        if (!sent.empty() && sent.front().target == frame) sent.erase(sent.begin());
        return sent;
    }

    // Null until SetUp creates the frame.
    CMainFrame* frame = nullptr;
};

TEST_F(FrameMessagesTest, IndexLevelMessagesSelectTheLevelEverywhere) {
    // Levels 0 to 6 each index kIndexTypeMessages; every one must forget the chosen folder and
    // leave switchingIndexType false once the switch is over.
    for (WPARAM level = 0; level < 7; ++level) {
        SCOPED_TRACE(level);
        int folder = 0;
        // A non-null folder before each message shows that the switch resets it.
        currentFolder = &folder;
        // The order is checked too: the tree selects the level and collapses before the list and
        // the panel hear of it.
        std::vector<Sent> expected = {{pFolderTree, ID_MENU_INDICES, level},
                                      {pFolderTree, ID_COLLAPSE_ALL, level},
                                      {pDocumentList, ID_MENU_INDICES, level},
                                      {pMetadataPanel, ID_MENU_INDICES, level}};
        EXPECT_EQ(Handle(kIndexTypeMessages[level]), expected);
        EXPECT_EQ(currentFolder, nullptr);
        EXPECT_FALSE(switchingIndexType);
    }
}

TEST_F(FrameMessagesTest, SelectingALevelInsideTheSwitchOnlyForgetsTheFolder) {
    int folder = 0;
    currentFolder = &folder;
    // With a switch already under way, SelectIndexType only clears the folder and sends nothing on
    // to the panes.
    switchingIndexType = true;
    frame->SelectIndexType(3);
    EXPECT_EQ(currentFolder, nullptr);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(FrameMessagesTest, DocumentTypeMessagesFlipTheTypeAndRefreshThePanes) {
    WriteProject();
    OpenProject();
    // Two types, so kDocumentTypeMessages[0] and [1] each reach a real type.
    ASSERT_EQ(nuvGetNoDocumentTypes(), 2);
    // The list's refill tells the frame of the pin state.
    const std::vector<Sent> refresh = {{pDocumentList, ID_UPDATE_COLUMNS, 0},
                                       {pDocumentList, ID_UPDATE_CONTENT, 0},
                                       {frame, ID_PINNING, 0},
                                       {pMetadataPanel, ID_UPDATE_CONTENT, 0},
                                       {pFolderTree, ID_UPDATE_FOLDERS, 0}};
    for (int type = 0; type < 2; ++type) {
        SCOPED_TRACE(type);
        document_type* shown = nuvGetDocumentType(type);
        ASSERT_TRUE(shown->active);
        // The first message turns the type off and the second turns it back on, so each pass
        // leaves both types active for the next.
        EXPECT_EQ(Handle(kDocumentTypeMessages[type]), refresh);
        EXPECT_FALSE(shown->active);
        Handle(kDocumentTypeMessages[type]);
        EXPECT_TRUE(shown->active);
    }
    // A type the project does not have changes nothing in the kernel.
    EXPECT_EQ(Handle(ID_DOCUMENT_TYPE_K), refresh);
}

TEST_F(FrameMessagesTest, ColumnMessagesToggleTheFlagsAndTheirMenuChecks) {
    struct Column {
        UINT message;
        UINT command;
        bool* flag;
    };
    // Starting from off, each column's private message sets its flag and checks the menu item, and
    // the matching WM_COMMAND clears both.
    const Column columns[] = {
        {ID_VIEW_COLUMN_VERSION, ID_COLUMN_VERSION, &viewVersion},
        {ID_VIEW_COLUMN_FILENAME, ID_COLUMN_FILENAME, &viewFileName},
        {ID_VIEW_COLUMN_FILETYPE, ID_COLUMN_FILETYPE, &viewFileType},
        {ID_VIEW_COLUMN_FILESIZE, ID_COLUMN_FILESIZE, &viewFileSize},
        {ID_VIEW_COLUMN_DATE_CREATION, ID_COLUMN_DATE_CREATION, &viewDateCreation},
        {ID_VIEW_COLUMN_DATE_LASTEDIT, ID_COLUMN_DATE_LASTEDIT, &viewDateLastEdit},
    };
    const std::vector<Sent> rebuild = {{pDocumentList, ID_UPDATE_COLUMNS, 0},
                                       {pDocumentList, ID_UPDATE_CONTENT, 0},
                                       {frame, ID_PINNING, 0}};
    for (const Column& column : columns) {
        SCOPED_TRACE(column.command);
        EXPECT_EQ(Handle(column.message), rebuild);
        EXPECT_TRUE(*column.flag);
        EXPECT_EQ(frame->GetMenu()->GetMenuState(column.command) & MF_CHECKED, MF_CHECKED);
        EXPECT_EQ(Handle(WM_COMMAND, column.command), rebuild);
        EXPECT_FALSE(*column.flag);
        EXPECT_EQ(frame->GetMenu()->GetMenuState(column.command) & MF_CHECKED, 0u);
    }
}

TEST_F(FrameMessagesTest, FilterMessageAndCommandsRefreshTreeListAndPanel) {
    const std::vector<Sent> refresh = {{pFolderTree, ID_REFRESH_CONTENT, 0},
                                       {pDocumentList, ID_REUPDATE_CONTENT, 0},
                                       {frame, ID_PINNING, 0},
                                       {pMetadataPanel, ID_MENU_INDICES, 0}};
    // Whatever the dialog ends with.
    ModalDialogs dialogs;
    // The three answers serve the three filter dialogs in order: OK for ID_FILTER, Escape for the
    // button, Cancel for the search. The refresh is the same for all three.
    dialogs.Then([](CWnd* filter) { ClickControl(*filter, IDOK); });
    dialogs.Then([](CWnd* filter) { PressEscape(*filter); });
    dialogs.Then([](CWnd* filter) { ClickControl(*filter, IDCANCEL); });
    EXPECT_EQ(Handle(ID_FILTER), refresh);
    frame->SendMessage(WM_COMMAND, ID_FILTER_BUTTON);
    EXPECT_EQ(TakeSent(), refresh);
    frame->SendMessage(WM_COMMAND, ID_FILTER_SEARCH);
    EXPECT_EQ(TakeSent(), refresh);
}

TEST_F(FrameMessagesTest, PinningMessageShowsThePinState) {
    // A set pin shows the button as checked and enabled; a cleared pin shows it as only enabled.
    pinSelection = true;
    Handle(ID_PINNING);
    EXPECT_EQ(frame->ToolBar().GetButtonState(ID_PIN_SELECTION), TBSTATE_CHECKED | TBSTATE_ENABLED);
    pinSelection = false;
    Handle(ID_PINNING);
    EXPECT_EQ(frame->ToolBar().GetButtonState(ID_PIN_SELECTION), TBSTATE_ENABLED);
}

TEST_F(FrameMessagesTest, AddButtonsMessageTogglesTheInsertButtonsForAdministrators) {
    CToolBar& toolbar = frame->ToolBar();
    Handle(ID_VIEW_ADD_BUTTONS);  // an ordinary user: nothing
    EXPECT_FALSE(insertButtonsHidden);
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_FOLDER), TBSTATE_ENABLED);

    // For role 1 the first message hides both insert buttons with the menu item unchecked; the
    // command then shows them again and checks the item.
    userRole = 1;
    Handle(ID_VIEW_ADD_BUTTONS);
    EXPECT_TRUE(insertButtonsHidden);
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_FOLDER), TBSTATE_HIDDEN);
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_SUBFOLDER), TBSTATE_HIDDEN);
    EXPECT_EQ(frame->GetMenu()->GetMenuState(ID_TOGGLE_INSERT_BUTTONS) & MF_CHECKED, 0u);

    frame->SendMessage(WM_COMMAND, ID_TOGGLE_INSERT_BUTTONS);
    EXPECT_FALSE(insertButtonsHidden);
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_FOLDER), TBSTATE_ENABLED);
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_SUBFOLDER), TBSTATE_ENABLED);
    EXPECT_EQ(frame->GetMenu()->GetMenuState(ID_TOGGLE_INSERT_BUTTONS) & MF_CHECKED, MF_CHECKED);
}

TEST_F(FrameMessagesTest, StatusCountShowsTheDocumentsThatPassTheFilters) {
    CStatusBar& status = frame->StatusBar();
    Handle(ID_UPDATE_STATUS_COUNT);
    // With no project open the count is zero.
    EXPECT_EQ(status.GetPaneText(1), "Documenten: 0");  // no project open
    WriteProject();
    OpenProject();
    ASSERT_EQ(nuvGetNoDocuments(), 2);
    // A content update also refreshes the count, here to the two documents of the written project.
    Handle(ID_UPDATE_CONTENT);
    EXPECT_EQ(status.GetPaneText(1), "Documenten: 2");
    // The "brief" file name filter lets one of the two documents through.
    nuvSetDocumentFileNameFilter("brief");
    frame->SendMessage(WM_COMMAND, ID_UPDATE_STATUS_COUNT);
    EXPECT_EQ(status.GetPaneText(1), "Documenten: 1");
}

// The count follows the filters the dialog set, as the tree and the list do.
TEST_F(FrameMessagesTest, TheFiltersOkUpdatesTheStatusCount) {
    WriteProject();
    OpenProject();
    Handle(ID_UPDATE_CONTENT);
    ModalDialogs dialogs;
    // The dialog turns on the file name filter, types "brief" and confirms. The count must then
    // read 1 without a separate count message.
    dialogs.Then([](CWnd* filter) {
        ClickControl(*filter, IDC_FILTER_FILE_NAME_ON);
        TypeInto(*filter, IDC_FILTER_FILE_NAME, "brief");
        ClickControl(*filter, IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_FILTER_SEARCH);
    EXPECT_EQ(frame->StatusBar().GetPaneText(1), "Documenten: 1");
}

TEST_F(FrameMessagesTest, KeyFInEveryPaneAsksTheFrameForTheFilter) {
    // Every pane hands F to the frame, so the first recorded message must be ID_FILTER to the
    // frame.
    for (CWnd* pane : std::vector<CWnd*>{pButtonPanel, pFolderTree, pDocumentList, pMetadataPanel}) {
        // A new ModalDialogs for each pane gives each press its own Escape answer for the dialog
        // the frame opens.
        ModalDialogs dialogs;
        dialogs.Then([](CWnd* filter) { PressEscape(*filter); });
        Press(pane->GetWidget(), Qt::Key_F);
        std::vector<Sent> sent = TakeSent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), (Sent{frame, ID_FILTER, 0}));
    }
}

TEST_F(FrameMessagesTest, ShortcutKeysRunTheirCommands) {
    // Pressed in the frame itself: the panes' own key handling sends messages of its own.
    QWidget* list = frame->GetWidget();
    Press(list, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{pFolderTree, ID_EXPAND_ALL, 0}}));
    Press(list, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{pFolderTree, ID_COLLAPSE_ALL, 0}}));
    Press(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(viewVersion && viewFileName && viewFileType && viewFileSize && viewDateCreation &&
                viewDateLastEdit);
    Press(list, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(viewVersion || viewFileName || viewFileType || viewFileSize || viewDateCreation ||
                 viewDateLastEdit);
    // The column shortcuts sent rebuild messages; draining them leaves only what Ctrl+C and Ctrl+E
    // send.
    TakeSent();
    // Keys whose commands nothing handles do nothing.
    Press(list, Qt::Key_C, Qt::ControlModifier);
    Press(list, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(FrameMessagesTest, ActivationTouchesTheLockAtMostOnceAMinute) {
    WriteProject();
    OpenProject();
    // The first activation writes the lock file.
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE);
    ASSERT_TRUE(Exists("sys\\12.xml.lock"));
    // Once the lock is deleted, an activation right after must not write it again, because less
    // than a minute has passed.
    platform::DeleteFile(Path("sys\\12.xml.lock"));
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

}  // namespace

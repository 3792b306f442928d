/*
 * Tests the main frame made by CreateMainFrame and by theApp.InitInstance. The frame holds a main
 * splitter of one row and two columns, with a left and a right splitter of two rows each, and the
 * global pane pointers must name those panes with their classes. Further tests cover the sizes the
 * panes take when shown and the title, status panes and toolbar after the start. They also cover
 * the add form the start installs, the status prompt texts, and toolbar images read from
 * toolbarFrame.bmp and toolbarDialog.bmp when those files exist. All tests use the ExplorerTest
 * fixture.
 */
#include <QApplication>
#include <QMainWindow>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "operations/adding/add_file_steps.h"
#include "operations/project/project_state.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "res/resource.h"

namespace {

using MainFrameTest = ExplorerTest;

TEST_F(MainFrameTest, FourPanesInThreeSplittersWithTheirPointers) {
    CMainFrame* frame = CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    // The dynamic_casts below check the class of each pane beside the pointer identity.
    // dialogToolbarBitmap stays null here; in the toolbar image test, with toolbarDialog.bmp
    // present, it is set.
    ASSERT_NE(pMainSplitter, nullptr);
    EXPECT_EQ(pMainSplitter->GetRowCount(), 1);
    EXPECT_EQ(pMainSplitter->GetColumnCount(), 2);
    EXPECT_EQ(pMainSplitter->GetPane(0, 0), pLeftSplitter);
    EXPECT_EQ(pMainSplitter->GetPane(0, 1), pRightSplitter);
    EXPECT_EQ(pLeftSplitter->GetRowCount(), 2);
    EXPECT_EQ(pRightSplitter->GetRowCount(), 2);

    EXPECT_EQ(pLeftSplitter->GetPane(0, 0), pButtonPanel);
    EXPECT_EQ(pLeftSplitter->GetPane(1, 0), pFolderTree);
    EXPECT_EQ(pRightSplitter->GetPane(0, 0), pDocumentList);
    EXPECT_EQ(pRightSplitter->GetPane(1, 0), pMetadataPanel);
    EXPECT_NE(dynamic_cast<CTst005*>(pLeftSplitter->GetPane(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CLeftView*>(pLeftSplitter->GetPane(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CRightView*>(pRightSplitter->GetPane(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CRightBView*>(pRightSplitter->GetPane(1, 0)), nullptr);
    EXPECT_EQ(frame->Views().size(), 4u);
    EXPECT_EQ(dialogToolbarBitmap, nullptr);

    // TakeSent holds the messages sent while the frame was built, and the folder tree must have
    // received ID_PANES_CREATED with 0 among them.
    std::vector<Sent> sent = TakeSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{pFolderTree, ID_PANES_CREATED, 0}), sent.end());
}

TEST_F(MainFrameTest, PanesTakeTheirIdealSizesWhenShown) {
    CMainFrame* frame = CreateMainFrame();
    frame->GetWidget()->resize(900, 700);
    frame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    int current = 0;
    int minimum = -1;
    // Once shown at 900 by 700, the first column of the main splitter is 100 wide with a minimum
    // of 0, the left splitter's first row is 100 high and the right splitter's first row is 150
    // high. The button panel and document list take exactly those sizes.
    pMainSplitter->GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 100);
    EXPECT_EQ(minimum, 0);
    pLeftSplitter->GetRowInfo(0, current, minimum);
    EXPECT_EQ(current, 100);
    pRightSplitter->GetRowInfo(0, current, minimum);
    EXPECT_EQ(current, 150);
    EXPECT_EQ(pButtonPanel->GetWidget()->width(), 100);
    EXPECT_EQ(pDocumentList->GetWidget()->height(), 150);

    // The panes that are not first take every later change of the window's size.
    frame->GetWidget()->resize(1000, 800);
    QApplication::processEvents();
    // The window grew by 100 in each direction, and all of that went to the other panes: the first
    // ones still measure 100 and 150.
    EXPECT_EQ(pButtonPanel->GetWidget()->width(), 100);
    EXPECT_EQ(pDocumentList->GetWidget()->height(), 150);
}

TEST_F(MainFrameTest, StartUpShowsTheFrameWithTitleAndStatusTexts) {
    columnsBuilt = true;  // the project counts as open: the open has tests of its own
    // InitInstance must make pMainFrame the application's main window, shown and accepting drops.
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(theApp.m_pMainWnd, pMainFrame);
    QWidget* window = pMainFrame->GetWidget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->acceptDrops());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NUV verkenner - nuv"));
    CStatusBar& status = pMainFrame->StatusBar();
    // Five panes: the message pane, then ID_INDICATOR_COUNT with the product text, then the caps,
    // num and scroll indicators.
    ASSERT_EQ(status.GetCount(), 5);
    EXPECT_EQ(status.GetPaneText(0), "Gereed");
    EXPECT_EQ(status.GetItemID(1), ID_INDICATOR_COUNT);
    EXPECT_EQ(status.GetPaneText(1), "NUV Verkenner 2014");
    EXPECT_EQ(status.GetItemID(2), ID_INDICATOR_CAPS);
    EXPECT_EQ(status.GetItemID(3), ID_INDICATOR_NUM);
    EXPECT_EQ(status.GetItemID(4), ID_INDICATOR_SCRL);

    // An ordinary user keeps both insert buttons; nothing was trimmed yet.
    CToolBar& toolbar = pMainFrame->ToolBar();
    EXPECT_EQ(toolbar.GetButtonState(ID_NEW_FOLDER) & TBSTATE_HIDDEN, 0u);
    // A count of 18 toolbar entries, and ID_NEW_FOLDER not hidden, show that no buttons were taken
    // out at the start.
    EXPECT_EQ(toolbar.GetCount(), 18);
}

// The start gives the add pipeline its dialogs: without them an add would add nothing and say
// nothing. Here the form runs and tells that the project has no document type.
TEST_F(MainFrameTest, StartUpGivesTheAddItsMetadataForm) {
    SetAddDialogs({}, {});  // as before the start of a process
    columnsBuilt = true;
    ASSERT_TRUE(theApp.InitInstance());
    // IDOK answers the one message the form shows. The message texts must be exactly that one, so
    // the form ran through the dialogs InitInstance installed after they were cleared.
    prompts.AnswerMessage(IDOK);
    RunMetadataForm();
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Er is geen Document Type aanwezig!"});
}

TEST_F(MainFrameTest, CommandPromptsAndIdleTextInTheFirstPane) {
    CMainFrame* frame = CreateMainFrame();
    // Pane 0 first shows the prompt of ID_ADD_DOCUMENTS; ShowIdleMessage then gives it back the
    // "Gereed" text the start shows.
    frame->ShowCommandPrompt(ID_ADD_DOCUMENTS);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), "Voegt documenten toe aan het NUV");
    frame->ShowIdleMessage();
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), "Gereed");
}

TEST_F(MainFrameTest, ToolbarImagesComeFromToolbarFrameBmpWhenPresent) {
    CBitmap strip;
    // The strip of IDR_MAINFRAME gives the size for the red images, which are written before the
    // frame is made. Red at pixel (8,7) of the 16 by 15 icon shows that the file's image was used
    // and not the built-in strip; the dialog bitmap then has the same size.
    ASSERT_TRUE(strip.LoadBitmap(IDR_MAINFRAME));
    QImage red(strip.GetSize(), QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(Path("toolbarFrame.bmp")), "BMP"));
    ASSERT_TRUE(red.save(QString::fromStdString(Path("toolbarDialog.bmp")), "BMP"));
    CMainFrame* frame = CreateMainFrame();
    QImage shown = frame->ToolBar().ButtonAction(ID_ADD_DOCUMENTS)->icon().pixmap(16, 15).toImage();
    EXPECT_EQ(shown.pixelColor(8, 7), QColor(Qt::red));
    ASSERT_NE(dialogToolbarBitmap, nullptr);
    EXPECT_EQ(dialogToolbarBitmap->GetSize(), strip.GetSize());
}

}  // namespace

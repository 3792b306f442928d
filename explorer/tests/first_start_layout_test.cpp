#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QTreeView>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"

namespace {

class FirstStartLayoutTest : public ExplorerTest {
protected:
    void TearDown() override {
        CFrameWnd::SetDefaultFrameSize(QSize());
        ExplorerTest::TearDown();
    }
};

// Without a settings file the open shares the frame out as the user will see it: the tree a
// quarter of the width, the upper rows half the height, and the list's columns its width.
TEST_F(FirstStartLayoutTest, PanesAndColumnsShareTheShownFrame) {
    WriteProject();
    CFrameWnd::SetDefaultFrameSize(QSize(1050, 675));
    CMainFrame* frame = CreateMainFrame(true);
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    ASSERT_EQ(frame->GetWidget()->size(), QSize(1050, 675));

    QSplitter* main = pMainSplitter->Splitter();
    const int columns = main->width() - main->handleWidth();
    EXPECT_GT(columns, 1000);
    EXPECT_EQ(pFolderTree->GetWidget()->width(), columns / 4);
    EXPECT_EQ(pButtonPanel->GetWidget()->height(), main->height() / 2);
    EXPECT_EQ(pDocumentList->GetWidget()->height(), main->height() / 2);

    const CListCtrl& list = pDocumentList->ListCtrl();
    ASSERT_GT(list.GetColumnCount(), 1);
    int filled = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) filled += list.GetColumnWidth(c);
    const int inside = static_cast<QTreeView*>(pDocumentList->GetWidget())->viewport()->width();
    EXPECT_LE(filled, inside);
    EXPECT_GT(filled, inside - list.GetColumnCount());  // what the equal shares leave over
}

}  // namespace

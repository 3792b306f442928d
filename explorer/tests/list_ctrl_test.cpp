/*
 * Tests CListCtrl, whose Create builds a QTreeView for it under a given parent. The fixture fills
 * three rows "c", "a", "b" with a second column. Against that the tests check that item states and
 * the view's selection follow each other, and that rows changed while redraw is off reach the view
 * once it is back on. They also check that a sort by item data is stable and carries cells and
 * states along, that cells and columns outside the list are refused, and that no click reaches a
 * handler once the control is gone, whichever of control and view goes first.
 */
#include "framework/list_ctrl.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>
#include <QWidget>

namespace {

class ListCtrlTest : public ::testing::Test {
protected:
    // Each row is appended at GetItemCount, so the rows stand as c, a, b at 0, 1, 2, and the
    // second column holds the name twice ("cc", "aa", "bb"); the later tests find a row's cells by
    // those texts.
    void SetUp() override {
        view = list.Create(&parent);
        list.InsertColumn(0, "Naam", LVCFMT_LEFT, 120);
        list.InsertColumn(1, "Maat", LVCFMT_LEFT, 60);
        for (const char* name : {"c", "a", "b"}) {
            int row = list.InsertItem(list.GetItemCount(), name, 0);
            list.SetItemText(row, 1, std::string(name) + name);
        }
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int r = 0; r < list.GetItemCount(); ++r) names.push_back(list.GetItemText(r, 0));
        return names;
    }
    // Sorted, so that the comparison does not rest on the order in which the selection model
    // returns its rows.
    std::vector<int> ViewSelection() {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    QWidget parent;
    CListCtrl list;
    QTreeView* view = nullptr;
};

TEST_F(ListCtrlTest, StatesAndTheViewsSelectionFollowEachOther) {
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(ViewSelection(), std::vector<int>{2});
    EXPECT_EQ(view->currentIndex().row(), 2);

    // The user's selection reaches the states.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current index without touching the selection, so row 0's focus comes from
    // the current index alone, while ClearAndSelect has already taken row 2 out of the selection.
    view->selectionModel()->setCurrentIndex(view->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    EXPECT_EQ(list.GetSelectedCount(), 1);
}

TEST_F(ListCtrlTest, RowsChangedWhileRedrawingIsOffReachTheViewWhole) {
    list.SetRedraw(false);
    // The insert at 0 moves c, a, b to rows 1 to 3, so rows 0 and 3 are "d" and "b"; the view must
    // show the new row, both selections and the column widths given at InsertColumn.
    list.InsertItem(0, "d", 1);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetRedraw(true);
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(ViewSelection(), (std::vector<int>{0, 3}));
    EXPECT_EQ(view->header()->sectionSize(0), 120);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
}

TEST_F(ListCtrlTest, SortMovesRowsWithTheirStatesAndKeepsEqualRowsInOrder) {
    for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemData(r, r);
    list.SetItemData(2, 0);  // "b" compares equal to "c"
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);  // "c"
    // The data is 0 for "c", 1 for "a" and 0 for "b", and a - b sorts upwards, so the two zeros
    // lead in their old order: c, b, a. "bb" at row 1 shows the cells moved, and row 0 keeps "c"'s
    // selection.
    list.SortItems([](LPARAM a, LPARAM b) { return static_cast<int>(a - b); });
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(list.GetItemText(1, 1), "bb");
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(ViewSelection(), std::vector<int>{0});
}

TEST_F(ListCtrlTest, ColumnsAndCellsOutsideTheListAreRefused) {
    // The list has two columns and three rows, so column 2 and row 5 are out of range. Reads
    // outside the list give "" and -1; after column 0 is deleted, "Maat" is column 0 and row 0's
    // cell there is "cc".
    EXPECT_FALSE(list.SetItemText(0, 2, "x"));
    EXPECT_FALSE(list.SetItemText(5, 0, "x"));
    EXPECT_EQ(list.GetItemText(0, 7), "");
    EXPECT_EQ(list.GetItemImage(9), -1);
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetColumnText(0), "Maat");
    EXPECT_EQ(list.GetItemText(0, 0), "cc");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

// A view goes while the control that made it goes too: the control of a window is destroyed
// from the window's own destruction, when its widget is already half destroyed.
TEST(ListCtrlLifeTest, ControlGoesFromWithinItsWidgetsDestruction) {
    struct DeletesWithItsParent : QObject {
        DeletesWithItsParent(QObject* parent, CListCtrl* control) : QObject(parent), control(control) {}
        ~DeletesWithItsParent() override { delete control; }
        CListCtrl* control;
    };
    auto* control = new CListCtrl();
    int clicks = 0;
    control->onClick = [&clicks] { ++clicks; };
    QTreeView* view = control->Create(nullptr);
    // As a child of the view, the helper is destroyed during the view's own destruction and
    // deletes the control from there; no click handler may run during that teardown.
    new DeletesWithItsParent(view, control);
    delete view;
    EXPECT_EQ(clicks, 0);

    // A widget that outlives its control hears clicks no more.
    QWidget parent;
    auto* gone = new CListCtrl();
    gone->onClick = [&clicks] { ++clicks; };
    QTreeView* kept = gone->Create(&parent);
    // Now the control goes first, and a click on the widget that is kept must not reach the lambda
    // held by the deleted control.
    delete gone;
    QTest::mouseClick(kept->viewport(), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
}

}  // namespace

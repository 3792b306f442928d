/*
 * Checks the framework's Windows-style dialog controls built on Qt widgets. One dialog template
 * holds a control of each kind, and the dialog maps every notification they send into an ordered
 * list of (code, id) pairs. The tests drive both the program's own calls and real mouse and key
 * events. Throughout, filling, setting or selecting from the program must notify nothing, while
 * each user action must send exactly the expected codes in order. Further tests cover radio button
 * groups, byte-keeping texts, edit limits, combo box and list box selection rules, sideways
 * scrolling and tree hit testing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/image_list.h"

namespace {

// The template id ties the registered template to the dialog; both ControlsDialog's constructor
// and SetUp's Create name it.
constexpr UINT kTemplate = 30001;
// Ids run upward from 1001 in this order, so kRadioA1 and kRadioA2 are adjacent, as
// CheckRadioButton's first-to-last range needs.
enum : UINT {
    kEdit = 1001, kMemo, kDropDown, kDropList, kList, kMultiList, kTree, kCheck,
    kRadioA1, kRadioA2, kRadioB1, kRadioB2, kPlainRadio, kLabel,
};

// One control of each kind, the radio buttons in two groups.
DialogTemplate ControlsTemplate() {
    // Every control sits at x 7, is 150 wide and 12 high, and gets WS_TABSTOP added; only y, text
    // and style differ.
    auto control = [](ControlKind kind, UINT id, UINT style, int y, std::string text = {}) {
        return DialogControl{kind, id, std::move(text), 7, y, 150, 12, style | WS_TABSTOP};
    };
    // The tree and both list boxes need more than 12 in height, so cy is set after the lambda
    // builds them.
    DialogControl tree = control(ControlKind::TreeView, kTree, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 150);
    tree.cy = 60;
    DialogControl list = control(ControlKind::ListBox, kList, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL, 40);
    list.cy = 40;
    DialogControl multi = control(ControlKind::ListBox, kMultiList, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL, 90);
    multi.cy = 40;
    // WS_GROUP on A1, B1 and the plain radio starts three separate groups; the automatic radio
    // test depends on A and B not sharing one.
    return {kTemplate, "Controls", "MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU, 320, 330,
            {
                control(ControlKind::Edit, kEdit, ES_AUTOHSCROLL, 4),
                control(ControlKind::Edit, kMemo, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 16),
                control(ControlKind::ComboBox, kDropDown, CBS_DROPDOWN | CBS_SORT, 28),
                list,
                control(ControlKind::ComboBox, kDropList, CBS_DROPDOWNLIST, 82),
                multi,
                tree,
                control(ControlKind::Button, kCheck, BS_AUTOCHECKBOX, 215, "&Kies"),
                control(ControlKind::Button, kRadioA1, BS_AUTORADIOBUTTON | WS_GROUP, 230, "A1"),
                control(ControlKind::Button, kRadioA2, BS_AUTORADIOBUTTON, 242, "A2"),
                control(ControlKind::Button, kRadioB1, BS_AUTORADIOBUTTON | WS_GROUP, 254, "B1"),
                control(ControlKind::Button, kRadioB2, BS_AUTORADIOBUTTON, 266, "B2"),
                control(ControlKind::Button, kPlainRadio, BS_RADIOBUTTON | WS_GROUP, 278, "C"),
                control(ControlKind::Static, kLabel, SS_CENTER | WS_BORDER, 290, "&Naam"),
            }};
}

// Records every notification its controls send, in order, as (code, id).
class ControlsDialog : public CDialog {
public:
    using Seen = std::vector<std::pair<UINT, UINT>>;

    ControlsDialog() : CDialog(kTemplate) {
        // The three change codes reach the map through MapControlNotification, keyed by code and
        // control id.
        for (auto [code, id] : {std::pair{EN_CHANGE, kEdit}, {EN_CHANGE, kMemo},
                                {CBN_SELCHANGE, kDropDown}, {CBN_SELCHANGE, kDropList},
                                {LBN_SELCHANGE, kList}, {LBN_SELCHANGE, kMultiList}}) {
            // The init-captures copy code and id into each handler, so every handler records its
            // own pair.
            MapControlNotification(code, id, [this, code = code, id = id] { seen.push_back({code, id}); });
        }
        for (UINT id : {kCheck, kRadioA1, kRadioA2, kRadioB1, kRadioB2, kPlainRadio}) {
            // MapCommand hands the handler no code, so BN_CLICKED is written in; any command from
            // these buttons is recorded as a click.
            MapCommand(id, [this, id] { seen.push_back({BN_CLICKED, id}); });
        }
        for (UINT code : {NM_CLICK, TVN_SELCHANGED}) {
            // One handler serves both tree codes; it casts the header to the larger structure each
            // code carries, keeping the click point or the newly selected item for the hit-test
            // test.
            MapNotify(code, kTree, [this](NMHDR* header, LRESULT*) {
                seen.push_back({header->code, header->idFrom});
                if (header->code == NM_CLICK) clickedAt = reinterpret_cast<NMMOUSE*>(header)->pt;
                if (header->code == TVN_SELCHANGED) selectedNow = reinterpret_cast<NMTREEVIEW*>(header)->itemNew;
            });
        }
    }

    // Order matters: the tests compare the whole vector, so two codes for one action must arrive
    // in the expected order.
    Seen seen;
    QPoint clickedAt;
    HTREEITEM selectedNow = nullptr;
};

class DialogControlsTest : public ::testing::Test {
public:  // the cases' lambdas reach the fixture
    // The template is registered before Create looks it up, and the test waits until the window is
    // exposed so that clicks land on laid-out widgets.
    void SetUp() override {
        fw::AddDialog(ControlsTemplate());
        ASSERT_TRUE(dialog.Create(kTemplate));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.GetWidget()));
    }
    void TearDown() override { dialog.DestroyWindow(); }

    template <typename Control>
    Control& Get(UINT id) {
        // Looks up the framework object bound to the id in this dialog; a missing one fails the
        // check, with the id in the message.
        auto* control = fw::BoundControl<Control>(&dialog, id);
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    void Click(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at); }
    // On the mark of a check box or radio button.
    void ClickButton(UINT id) {
        QWidget* button = Get<CButton>(id).GetWidget();
        Click(button, QPoint(6, button->height() / 2));
    }

    ControlsDialog dialog;
};

// Six bytes, so selecting all of it in the edit ends at 6.
const std::string kCp1252 = "caf\xE9 \x80";  // not UTF-8: shown as Windows-1252

struct ControlCase {
    const char* name;
    UINT id;
    // The program fills and sets the control and reads it back; it is told of none of it.
    std::function<void(DialogControlsTest&)> setAndRead;
    // What the user does, and what the dialog's map hears of it.
    std::function<void(DialogControlsTest&)> user;
    // The expected codes in the order they are sent, each paired with the case's id.
    std::vector<UINT> codes;
};

TEST_F(DialogControlsTest, EachKindIsBuiltSetReadAndNotifiesTheMapOfTheUsersActions) {
    const ControlCase cases[] = {
        {"edit", kEdit,
         [](DialogControlsTest& t) {
             CEdit& edit = t.Get<CEdit>(kEdit);
             edit.SetWindowText(kCp1252);
             EXPECT_EQ(edit.GetWindowText(), kCp1252);
             // Start 0 and end -1 select the whole text.
             edit.SetSel(0, -1);
             int start = -1, end = -1;
             edit.GetSel(start, end);
             EXPECT_EQ(start, 0);
             EXPECT_EQ(end, 6);
             // Collapsing the selection to the end makes the user's typed character an addition
             // rather than a replacement of selected text.
             edit.SetSel(6, 6);
         },
         [](DialogControlsTest& t) { QTest::keyClicks(t.Get<CEdit>(kEdit).LineEdit(), "!"); },
         {EN_CHANGE}},
        {"multi-line edit", kMemo,
         [](DialogControlsTest& t) {
             CEdit& memo = t.Get<CEdit>(kMemo);
             // CR LF splits the text into two blocks, and the text reads back unchanged.
             memo.SetWindowText("regel 1\r\nregel 2");
             EXPECT_EQ(memo.TextEdit()->blockCount(), 2);
             EXPECT_EQ(memo.GetWindowText(), "regel 1\r\nregel 2");
         },
         [](DialogControlsTest& t) {
             QPlainTextEdit* text = t.Get<CEdit>(kMemo).TextEdit();
             text->moveCursor(QTextCursor::End);
             // With ES_WANTRETURN, Return adds a line in the memo, which sends EN_CHANGE.
             QTest::keyClick(text, Qt::Key_Return);
         },
         {EN_CHANGE}},
        {"sorted drop-down", kDropDown,
         [](DialogControlsTest& t) {
             CComboBox& combo = t.Get<CComboBox>(kDropDown);
             for (const char* text : {"beta", "Alpha", "gamma", "alpha 2"}) {
                 // Each entry's data is its first character, so 'A' at 0 and 'g' at 3 after
                 // sorting show that the data moved with its text.
                 combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(text[0]));
             }
             EXPECT_EQ(combo.GetCurSel(), CB_ERR);  // filling selects nothing
             const char* sorted[] = {"Alpha", "alpha 2", "beta", "gamma"};
             for (int i = 0; i < 4; ++i) EXPECT_EQ(combo.GetLBText(i), sorted[i]);
             EXPECT_EQ(combo.GetItemData(0), static_cast<DWORD_PTR>('A'));
             EXPECT_EQ(combo.GetItemData(3), static_cast<DWORD_PTR>('g'));
             // The search ignores case. A start of -1 searches from the top, and a start of 0
             // searches after entry 0 and wraps round to find entry 0 itself.
             EXPECT_EQ(combo.FindStringExact(-1, "ALPHA"), 0);
             EXPECT_EQ(combo.FindStringExact(0, "alpha"), 0);  // goes round
             // FindString matches a prefix and searches after entry 0, so its first hit is "alpha
             // 2" at 1.
             EXPECT_EQ(combo.FindString(0, "ALP"), 1);
             EXPECT_EQ(combo.FindStringExact(-1, "alp"), CB_ERR);
             // SetCurSel returns the index and puts that entry's text in the edit.
             EXPECT_EQ(combo.SetCurSel(2), 2);
             EXPECT_EQ(combo.GetWindowText(), "beta");
             combo.SetWindowText(kCp1252);
             EXPECT_EQ(combo.GetWindowText(), kCp1252);
             EXPECT_EQ(combo.GetCount(), 4);  // the edit's text joins no list
         },
         [](DialogControlsTest& t) { QTest::keyClick(t.Get<CComboBox>(kDropDown).ComboBox(), Qt::Key_Down); },
         {CBN_SELCHANGE}},
        {"drop-down list", kDropList,
         [](DialogControlsTest& t) {
             CComboBox& combo = t.Get<CComboBox>(kDropList);
             combo.AddString("twee");
             // InsertString at 0 pushes "twee" to position 1.
             EXPECT_EQ(combo.InsertString(0, "een"), 0);
             EXPECT_EQ(combo.GetCurSel(), CB_ERR);
             EXPECT_EQ(combo.GetWindowText(), "");
             // SelectString matches the prefix regardless of case and returns the position it
             // selected.
             EXPECT_EQ(combo.SelectString(-1, "TW"), 1);
             EXPECT_EQ(combo.GetWindowText(), "twee");
             // An index past the end fails and leaves nothing selected.
             EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
             EXPECT_EQ(combo.GetCurSel(), CB_ERR);
             // Selecting "een" leaves the user's Down key a next entry to move to.
             combo.SetCurSel(0);
         },
         [](DialogControlsTest& t) { QTest::keyClick(t.Get<CComboBox>(kDropList).ComboBox(), Qt::Key_Down); },
         {CBN_SELCHANGE}},
        {"list box", kList,
         [](DialogControlsTest& t) {
             CListBox& list = t.Get<CListBox>(kList);
             list.AddString("Index:\tHoofdindex");
             list.AddString(kCp1252);
             list.SetItemData(1, 42);
             EXPECT_EQ(list.GetText(1), kCp1252);
             EXPECT_EQ(list.GetItemData(1), 42u);
             EXPECT_EQ(list.SetCurSel(1), 1);
             EXPECT_EQ(list.GetCurSel(), 1);
             EXPECT_EQ(list.GetSelCount(), LB_ERR);  // a single-selection list
         },
         [](DialogControlsTest& t) {
             QListWidget* widget = t.Get<CListBox>(kList).ListWidget();
             // Clicking item 0 while item 1 is selected changes the selection.
             t.Click(widget->viewport(), widget->visualItemRect(widget->item(0)).center());
         },
         {LBN_SELCHANGE}},
        {"list box of several selections", kMultiList,
         [](DialogControlsTest& t) {
             CListBox& list = t.Get<CListBox>(kMultiList);
             for (const char* text : {"a", "b", "c"}) list.AddString(text);
             // An extended-selection list refuses SetCurSel; SetSel picks entries one at a time.
             EXPECT_EQ(list.SetCurSel(0), LB_ERR);
             list.SetSel(0);
             list.SetSel(2);
             EXPECT_EQ(list.GetSelCount(), 2);
             int items[3] = {-1, -1, -1};
             // Fills in the selected indices in ascending order and returns their count.
             EXPECT_EQ(list.GetSelItems(3, items), 2);
             EXPECT_EQ(items[0], 0);
             EXPECT_EQ(items[1], 2);
             EXPECT_EQ(list.GetSel(1), 0);
         },
         [](DialogControlsTest& t) {
             QListWidget* widget = t.Get<CListBox>(kMultiList).ListWidget();
             // A click on item 1 sends a single LBN_SELCHANGE.
             t.Click(widget->viewport(), widget->visualItemRect(widget->item(1)).center());
         },
         {LBN_SELCHANGE}},
        {"tree", kTree,
         [](DialogControlsTest& t) {
             CTreeCtrl& tree = t.Get<CTreeCtrl>(kTree);
             // The arguments are text, image, selected image and, for the child, its parent.
             HTREEITEM root = tree.InsertItem("Projecten", 0, 0);
             HTREEITEM child = tree.InsertItem(kCp1252, 1, 1, root);
             tree.SetItemData(child, 7);
             // The root is expanded so the child has a rectangle to click later.
             tree.Expand(root, TVE_EXPAND);
             // Selecting from the program records no TVN_SELCHANGED, as the loop checks.
             tree.SelectItem(root);
             EXPECT_EQ(tree.GetSelectedItem(), root);
             EXPECT_EQ(tree.GetChildItem(root), child);
             EXPECT_EQ(tree.GetParentItem(child), root);
             EXPECT_EQ(tree.GetItemText(child), kCp1252);
             EXPECT_EQ(tree.GetItemData(child), 7u);
         },
         [](DialogControlsTest& t) {
             CTreeCtrl& tree = t.Get<CTreeCtrl>(kTree);
             QRect label;
             // TRUE asks for the label's rectangle only; a click there sends NM_CLICK before
             // TVN_SELCHANGED.
             ASSERT_TRUE(tree.GetItemRect(tree.GetChildItem(tree.GetRootItem()), &label, TRUE));
             t.Click(tree.TreeWidget()->viewport(), label.center());
         },
         {NM_CLICK, TVN_SELCHANGED}},
        {"check box", kCheck,
         [](DialogControlsTest& t) {
             // Checking the box from the program sends no BN_CLICKED, and the text keeps its
             // ampersand.
             t.dialog.CheckDlgButton(kCheck, BST_CHECKED);
             EXPECT_EQ(t.dialog.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
             EXPECT_EQ(t.dialog.GetDlgItemText(kCheck), "&Kies");
         },
         [](DialogControlsTest& t) { t.ClickButton(kCheck); },
         {BN_CLICKED}},
        {"radio button", kRadioA2,
         [](DialogControlsTest& t) {
             // Checks A1 and clears every other button from A1 to A2.
             t.dialog.CheckRadioButton(kRadioA1, kRadioA2, kRadioA1);
             EXPECT_EQ(t.dialog.GetCheckedRadioButton(kRadioA1, kRadioA2), kRadioA1);
         },
         [](DialogControlsTest& t) { t.ClickButton(kRadioA2); },
         {BN_CLICKED}},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty record, so only its own notifications are compared.
        dialog.seen.clear();
        c.setAndRead(*this);
        // Filling, setting and reading from the program must have notified nothing.
        EXPECT_TRUE(dialog.seen.empty());
        c.user(*this);
        ControlsDialog::Seen expected;
        for (UINT code : c.codes) expected.push_back({code, c.id});
        EXPECT_EQ(dialog.seen, expected);
    }
}

TEST_F(DialogControlsTest, AnAutomaticRadioButtonChecksItselfAndClearsOnlyItsOwnGroup) {
    auto click = [this](UINT id) { ClickButton(id); };
    auto checked = [this](UINT id) { return dialog.IsDlgButtonChecked(id) == static_cast<UINT>(BST_CHECKED); };
    // B1 is clicked first, so the A clicks can be seen to leave group B alone.
    click(kRadioB1);
    click(kRadioA1);
    click(kRadioA2);
    EXPECT_FALSE(checked(kRadioA1));
    EXPECT_TRUE(checked(kRadioA2));
    EXPECT_TRUE(checked(kRadioB1));  // another group
    click(kRadioA2);                 // a second click leaves it checked
    EXPECT_TRUE(checked(kRadioA2));
    click(kPlainRadio);              // the plain style waits for the program
    EXPECT_FALSE(checked(kPlainRadio));
    // Five clicks give five BN_CLICKED: the repeated click and the plain radio button, which stays
    // unchecked, are still reported.
    EXPECT_EQ(dialog.seen.size(), 5u);
}

TEST_F(DialogControlsTest, TextsKeepTheirBytesAndTheirMnemonic) {
    CStatic& label = Get<CStatic>(kLabel);
    EXPECT_EQ(label.GetWindowText(), "&Naam");
    // The widget shows the text without the ampersand, while GetWindowText keeps it.
    EXPECT_EQ(static_cast<QLabel*>(label.GetWidget())->text(), QStringLiteral("Naam"));
    // Text the program sets comes back byte for byte.
    label.SetWindowText(kCp1252);
    EXPECT_EQ(label.GetWindowText(), kCp1252);
    CEdit& edit = Get<CEdit>(kEdit);
    edit.SetWindowText(kCp1252);
    // These key presses go through the widget, so the text is then read back from what the widget
    // shows.
    QTest::keyClick(edit.LineEdit(), Qt::Key_End);
    QTest::keyClicks(edit.LineEdit(), "s");
    EXPECT_EQ(edit.GetWindowText(), "caf\xC3\xA9 \xE2\x82\xACs");  // changed: the shown text's bytes
}

TEST_F(DialogControlsTest, EditLimitsTypingOnlyAndReadOnlyRefusesIt) {
    CEdit& edit = Get<CEdit>(kEdit);
    edit.LimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4);
    edit.SetWindowText("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abcdef");  // the program's text stays whole
    QLineEdit* line = edit.LineEdit();
    QTest::keyClick(line, Qt::Key_End);
    // At six characters, over the limit of 4, typed text is refused.
    QTest::keyClicks(line, "g");
    EXPECT_EQ(edit.GetWindowText(), "abcdef");
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Backspace);
    // Two backspaces leave "abcd", exactly at the limit, so "xy" is refused too.
    QTest::keyClicks(line, "xy");
    EXPECT_EQ(edit.GetWindowText(), "abcd");

    dialog.seen.clear();
    // Read-only refuses typing and so sends no EN_CHANGE.
    edit.SetReadOnly(TRUE);
    QTest::keyClicks(line, "z");
    EXPECT_EQ(edit.GetWindowText(), "abcd");
    EXPECT_TRUE(dialog.seen.empty());
}

TEST_F(DialogControlsTest, ComboBoxSelectionsFollowTheWindowsRules) {
    CComboBox& combo = Get<CComboBox>(kDropDown);
    combo.SetWindowText("getypt");
    combo.AddString("b");
    combo.AddString("a");
    EXPECT_EQ(combo.GetWindowText(), "getypt");  // filling leaves the edit alone
    // Down with nothing selected picks the first sorted entry, "a".
    QTest::keyClick(combo.ComboBox(), Qt::Key_Down);
    ASSERT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetWindowText(), "a");
    // DeleteString returns how many entries remain.
    EXPECT_EQ(combo.DeleteString(0), 1);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);  // the selected entry is gone
    // Position 3 is past the end of the one remaining entry.
    EXPECT_EQ(combo.DeleteString(3), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    // On an empty list, GetItemData gives CB_ERR.
    EXPECT_EQ(combo.GetItemData(0), static_cast<DWORD_PTR>(CB_ERR));
    // Only the Down key notified; deleting and resetting sent nothing.
    EXPECT_EQ(dialog.seen, (ControlsDialog::Seen{{CBN_SELCHANGE, kDropDown}}));
}

TEST_F(DialogControlsTest, ListBoxScrollsSidewaysToItsExtentAndMeasuresWithItsTabStops) {
    CListBox& list = Get<CListBox>(kList);
    list.AddString(std::string(200, 'x'));
    QListWidget* widget = list.ListWidget();
    // Events are processed so the scroll bar reflects the new layout before it is read.
    QApplication::processEvents();
    EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 0);  // no extent: no sideways scrolling
    list.SetHorizontalExtent(2000);
    QApplication::processEvents();
    // The scroll range is the set extent less the visible width.
    EXPECT_EQ(widget->horizontalScrollBar()->maximum(), 2000 - widget->viewport()->width());

    const int plain = list.TextWidth("a\tb");
    // A tab stop is given in dialog units of a quarter of the base character width each, so the
    // tab pushes "b" at least 200 × width / 4 pixels to the right.
    ASSERT_TRUE(list.SetTabStops(200));
    const int wide = list.TextWidth("a\tb");
    EXPECT_GT(wide, plain);
    EXPECT_GE(wide, 200 * fw::DialogBaseUnits(widget->font()).width() / 4);
}

TEST_F(DialogControlsTest, TreeHitTestFindsTheLabelAndTheClickCarriesItsPoint) {
    CImageList images;
    // Two images let items use indexes 0 and 1; with an image list set, each item's icon sits left
    // of its label, as the hit test below shows.
    images.Create(16, 16, ILC_MASK, 2, 0);
    images.Add(QIcon());
    images.Add(QIcon());
    CTreeCtrl& tree = Get<CTreeCtrl>(kTree);
    tree.SetImageList(&images);
    HTREEITEM root = tree.InsertItem("Projecten  (2)", 0, 0);
    HTREEITEM child = tree.InsertItem("2014  (0)", 1, 1, root);
    tree.Expand(root, TVE_EXPAND);
    int image = -1, selected = -1;
    tree.GetItemImage(child, image, selected);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 1);
    QApplication::processEvents();

    QRect label;
    ASSERT_TRUE(tree.GetItemRect(child, &label, TRUE));
    struct Where { QPoint at; HTREEITEM item; UINT flags; };
    // The points lie on the label, to its right, just left of it on the icon, and far below all
    // items.
    const Where points[] = {
        {label.center(), child, TVHT_ONITEMLABEL},
        {QPoint(label.right() + 20, label.center().y()), child, TVHT_ONITEMRIGHT},
        {QPoint(label.left() - 4, label.center().y()), child, TVHT_ONITEMICON},
        {QPoint(label.left(), label.bottom() + 200), nullptr, TVHT_NOWHERE},
    };
    for (const Where& w : points) {
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(w.at, &flags), w.item);
        EXPECT_EQ(flags, w.flags);
    }

    // The click's point is given in viewport coordinates, and the handler must store exactly that
    // point.
    Click(tree.TreeWidget()->viewport(), label.center());
    EXPECT_EQ(dialog.clickedAt, label.center());
    EXPECT_EQ(dialog.selectedNow, child);
    EXPECT_EQ(tree.GetSelectedItem(), child);

    dialog.seen.clear();
    // Deleting all items clears the selection without sending TVN_SELCHANGED.
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(dialog.seen.empty());
}

}  // namespace

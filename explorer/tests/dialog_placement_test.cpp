/*
 * Tests how a dialog is sized and placed on a screen, first through the pure functions
 * fw::FittedClientSize and fw::PlacedFrameTopLeft with tables of sizes, then end to end by running
 * real dialogs modally. FittedClientSize shrinks a client size to the room it has and adds a
 * scroll bar's width only across the direction that still fits. PlacedFrameTopLeft centres a frame
 * on an anchor and then pulls it onto the available area, with the top edge winning. The modal
 * tests register two dialog templates once per suite, one larger and one smaller than any screen,
 * and check the shown widget from a timer inside the modal loop.
 */
#include "framework/dialog_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/controls.h"
#include "framework/dialog.h"

namespace {

// The metadata form's client of 837 by 756 pixels, with a title bar of 30 and borders of 1.
constexpr QSize kForm(837, 756);
// Margins in the order left, top, right, bottom, so grownBy turns the 837 by 756 client into an
// 839 by 787 frame.
constexpr QMargins kFrame(1, 30, 1, 1);
// The width or height added for a scroll bar when the other direction has to scroll.
constexpr int kBar = 15;

// One row of the fit table: the room available and the client size expected in it.
struct FitCase {
    const char* name;
    QSize room;
    QSize fitted;
};

// A direction that does not fit is cut to the room, and the other one grows by kBar to make space
// for the bar. In "1024 by 600" the height 569 is below 756, so the width becomes 837 + 15 = 852,
// which fits in 1022. In "too narrow once the bar is in" that 852 exceeds 845, so both directions
// are cut.
TEST(DialogPlacementTest, ADialogShrinksAndScrollsOnlyInTheDirectionThatDoesNotFit) {
    const FitCase cases[] = {
        {"roomy screen", QSize(1920, 1050), kForm},
        {"exactly the form", kForm, kForm},
        {"1024 by 600", QSize(1022, 569), QSize(837 + kBar, 569)},
        {"1280 by 800 under a panel", QSize(1278, 740), QSize(837 + kBar, 740)},
        {"too narrow", QSize(800, 1000), QSize(800, 756 + kBar)},
        {"too narrow once the bar is in", QSize(845, 569), QSize(845, 569)},
        {"too small both ways", QSize(640, 450), QSize(640, 450)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::FittedClientSize(kForm, c.room, kBar), c.fitted);
    }
}

// One row of the placement table: the anchor's rectangle, the frame size, the available area and
// the top-left expected.
struct PlaceCase {
    const char* name;
    QRect anchor;
    QSize frame;
    QRect area;
    QPoint topLeft;
};

// The expected points are the anchor's corner plus half of each size difference, dropping any
// fraction, then moved inside the area. Over the owner this gives 100 + (1039 - 400) / 2 = 419 and
// 50 + (700 - 300) / 2 = 250. When the owner is low, y is cut to 800 - 787 = 13 so the bottom
// stays on the screen. When the frame is higher than the screen, y stays at the area's top (0, not
// 600 - 787), so the title bar stays reachable.
TEST(DialogPlacementTest, ADialogIsCentredOverItsAnchorAndKeepsItsTitleBarOnTheScreen) {
    const QRect screen1280(0, 0, 1280, 800);
    const QRect screen1024(0, 0, 1024, 600);
    const QRect belowPanel(0, 27, 1280, 773);
    const QSize form = kForm.grownBy(kFrame);  // 839 by 787
    const PlaceCase cases[] = {
        {"centred over the owner", QRect(100, 50, 1039, 700), QSize(400, 300), screen1280,
         QPoint(419, 250)},
        {"taller than the owner", QRect(0, 0, 960, 630), form, screen1280, QPoint(60, 0)},
        {"owner low on the screen", QRect(300, 300, 960, 500), form, screen1280, QPoint(360, 13)},
        {"under a top panel", QRect(0, 27, 960, 630), form, belowPanel, QPoint(60, 27)},
        {"the screen lower than the form", QRect(0, 0, 1024, 600), QSize(854, 600), screen1024,
         QPoint(85, 0)},
        {"owner off to the right", QRect(900, 100, 960, 630), QSize(400, 300), screen1280,
         QPoint(880, 265)},
        {"owner off to the left and above", QRect(-500, -400, 600, 500), QSize(400, 300),
         screen1280, QPoint(0, 0)},
        {"a frame higher than the screen", QRect(0, 0, 1024, 600), form, screen1024, QPoint(92, 0)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::PlacedFrameTopLeft(c.anchor, c.frame, c.area), c.topLeft);
    }
}

// Template ids for the two dialogs that AddTemplates registers.
constexpr UINT kLarge = 30201;  // larger than any screen the tests run on
constexpr UINT kSmall = 30202;

// Registers the template ids that the modal tests run. kLarge is 1200 by 900 dialog units with OK
// at its far corner. kSmall is 180 by 60.
void AddTemplates() {
    const UINT style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    auto button = [](UINT id, const char* text, int x, int y) {
        return DialogControl{ControlKind::Button,       id, text, x, y, 50, 14,
                             BS_PUSHBUTTON | WS_TABSTOP};
    };
    // The second edit, 1046, is hidden by RunModal's dialog. This lets the tests check that
    // tabbing skips it and that it stays hidden inside the scroll area.
    fw::AddDialog({kLarge,
                   "Groot",
                   "MS Sans Serif",
                   8,
                   style,
                   1200,
                   900,
                   {{ControlKind::Edit, 1045, "", 7, 7, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
                    {ControlKind::Edit, 1046, "", 7, 27, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
                    button(IDOK, "OK", 1140, 880)}});
    fw::AddDialog(
        {kSmall, "Klein", "MS Sans Serif", 8, style, 180, 60, {button(IDOK, "OK", 62, 40)}});
}

// Registers the templates once for the suite, before any test runs a dialog.
class ModalPlacementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AddTemplates(); }

    // Runs a dialog of the template modally; check looks at it once it shows, then it ends.
    int RunModal(UINT templateId, const std::function<void(CDialog&)>& check) {
        // Hides control 1046 during initialisation, before the dialog is shown.
        class Hidden : public CDialog {
        public:
            explicit Hidden(UINT id) : CDialog(id) {}

        protected:
            BOOL OnInitDialog() override {
                CDialog::OnInitDialog();
                if (CWnd* second = GetDlgItem(1046)) second->ShowWindow(SW_HIDE);
                return TRUE;
            }
        } dialog(templateId);
        // A zero-delay timer fires only once DoModal's own event loop is running, so check sees
        // the dialog as it is shown.
        QTimer::singleShot(0, [&] {
            check(dialog);
            // If check returned early without clicking OK, this ends the run with -1 so DoModal
            // returns. The test then fails on its result instead of hanging.
            if (dialog.Dialog()->isVisible()) dialog.EndDialog(-1);  // a check failed
        });
        return dialog.DoModal();
    }

    // The primary screen's available geometry, which excludes panels and task bars.
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A dialog larger than the screen is placed at its top-left corner at the screen's size and
// scrolls its controls, which keep their places, their visibility, the focus, their tab order
// and their commands.
TEST_F(ModalPlacementTest, ADialogLargerThanTheScreenScrollsInsideIt) {
    const int result = RunModal(kLarge, [](CDialog& dialog) {
        QDialog* widget = dialog.Dialog();
        // The frame, including its title bar, takes exactly the available area.
        EXPECT_EQ(widget->frameGeometry(), Area());
        auto* area = widget->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetWidget());
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->parentWidget(), area->widget());
        // Inside the scrolled content, OK keeps the position its template gives it in dialog
        // units.
        EXPECT_EQ(ok->pos(), dialog.MapDialogRect(QRect(1140, 880, 50, 14)).topLeft());
        EXPECT_TRUE(dialog.GetDlgItem(1045)->GetWidget()->isVisible());
        // Focus is only checked once the window is active, since the focus widget may not be set
        // before then.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
        EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(1045)->GetWidget());
        EXPECT_FALSE(dialog.GetDlgItem(1046)->GetWidget()->isVisibleTo(widget));
        // Tab leads past the hidden edit to OK, and the controls scroll to show it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // OK's bottom-right corner lies inside the viewport, so the area scrolled to show the
        // newly focused control.
        EXPECT_TRUE(area->viewport()->rect().contains(
            ok->mapTo(area->viewport(), ok->rect().bottomRight())));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
}

// A dialog that fits keeps its size and its controls and is centred on the screen.
TEST_F(ModalPlacementTest, ADialogThatFitsIsCentredAsItIs) {
    const int result = RunModal(kSmall, [](CDialog& dialog) {
        QDialog* widget = dialog.Dialog();
        EXPECT_EQ(widget->findChild<QScrollArea*>(), nullptr);
        EXPECT_EQ(widget->size(), dialog.MapDialogRect(QRect(0, 0, 180, 60)).size());
        // Centring halves an odd difference, so the centres may differ by one pixel.
        EXPECT_LE((widget->frameGeometry().center() - Area().center()).manhattanLength(), 1);
        QTest::mouseClick(dialog.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
}

}  // namespace

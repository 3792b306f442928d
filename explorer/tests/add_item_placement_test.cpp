// The metadata form on a screen smaller than the form: its title bar and its buttons can be
// reached, and its controls work as on a larger screen.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/add_item.h"
#include "form_project.h"
#include "framework/controls.h"
#include "framework/tree_ctrl.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "res/resource.h"

namespace {

// Tests run on FormTest; dialogs holds the handlers queued with Then, each acting on a dialog once
// it shows.
class AddItemPlacementTest : public FormTest {
protected:
    ModalDialogs dialogs;
};

TEST_F(AddItemPlacementTest, TheFormFitsAScreenSmallerThanItAndScrollsToItsButtons) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    StartNewSlot();
    const int before = DocumentCount();
    // Queued before DoModal, which does not return until the form closes, so the handler does the
    // user's part while the form shows.
    dialogs.Then([area](CWnd* dialog) {
        auto* form = dynamic_cast<CAddItem*>(dialog);
        ASSERT_NE(form, nullptr);
        QWidget* widget = form->GetWidget();
        // The form's full size, 478 by 447 dialog units, in pixels; unless this is wider than the
        // screen the test proves nothing, so the assertion stops it.
        const QSize full = form->MapDialogRect(QRect(0, 0, 478, 447)).size();
        ASSERT_GT(full.width(), area.width()) << "the test's screen is as wide as the form";
        // frameGeometry includes the title bar, so this checks the bar lies on the screen and can
        // be grabbed.
        EXPECT_TRUE(area.contains(widget->frameGeometry())) << "the form stands on the screen";
        auto* scroll = widget->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // The tree takes clicks where it stands inside the scrolled form.
        QTreeWidget* tree = fw::BoundControl<CTreeCtrl>(form, IDC_FORM_TREE)->TreeWidget();
        // The tree must sit in the scrolled content, so its item rectangles move with the form and
        // a click at one still lands on it.
        ASSERT_EQ(tree->parentWidget(), scroll->widget());
        const QList<QTreeWidgetItem*> found =
            tree->findItems("Post", Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found[0]).center());
        QWidget* ok = form->GetDlgItem(IDOK)->GetWidget();
        scroll->ensureWidgetVisible(ok);
        // OK's bottom-right corner, mapped into viewport coordinates, must lie inside the
        // viewport, so the whole button is reachable after scrolling.
        EXPECT_TRUE(scroll->viewport()->rect().contains(
            ok->mapTo(scroll->viewport(), ok->rect().bottomRight())));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    CAddItem form;
    EXPECT_EQ(form.DoModal(), IDOK);
    ASSERT_EQ(DocumentCount(), before + 1);
    // Post as base folder proves the click on the scrolled tree took effect, not only OK.
    EXPECT_EQ(nuvGetDocumentBaseIndex(nuvGetFirstDocument()), post);
}

}  // namespace

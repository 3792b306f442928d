/*
 * Tests how a dialog routes keys, closing, painting and toolbar commands to its handlers, and how
 * DoModal ends. Each suite registers two dialog templates, a toolbar and a string once.
 * RecordingDialog stores a label for each handler it reaches, so a case can compare exactly which
 * one a key or command got to. The modeless tests create, show, act and destroy a dialog in turn.
 * The modal tests act from a zero-delay timer that fires once DoModal's loop is running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/toolbar.h"

namespace {

// The last three are command ids: 1088 is the default button of kButtons, and the other two are
// the toolbar's buttons.
constexpr UINT kButtons = 30101;   // OK, a default button of its own, Cancel
constexpr UINT kPlain = 30102;     // no default button
constexpr UINT kToolbar = 30103;
constexpr UINT kIgnore = 1088;
constexpr UINT kExpand = 32845;
constexpr UINT kCollapse = 32877;

// kButtons makes "Negeer file" (1088) the default push button instead of OK. Pressing Enter there
// should therefore reach 1088's handler, not OnOK.
void AddTemplates() {
    auto button = [](UINT id, const char* text, UINT style, int x) {
        return DialogControl{ControlKind::Button, id, text, x, 40, 50, 14, style | WS_TABSTOP};
    };
    const UINT style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    fw::AddDialog({kButtons, "Knoppen", "MS Sans Serif", 8, style, 180, 60,
                   {button(kIgnore, "Negeer file", BS_DEFPUSHBUTTON, 7), button(IDOK, "OK", BS_PUSHBUTTON, 62),
                    button(IDCANCEL, "Annuleren", BS_PUSHBUTTON, 117)}});
    fw::AddDialog({kPlain, "Zonder", "MS Sans Serif", 8, style, 180, 60,
                   {{ControlKind::Edit, 1045, "", 7, 7, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP}}});
    fw::AddToolbar({kToolbar, 16, 15, {kExpand, kCollapse}});
    fw::AddStrings({{kExpand, "Alles uitklappen\nBoom uitklappen"}});
}

// Records which handler a command reached.
class RecordingDialog : public CDialog {
public:
    // With mapCancel false, IDCANCEL has no map entry, so Escape and the close box fall through to
    // OnCancel.
    RecordingDialog(UINT templateId, bool mapCancel) : CDialog(templateId) {
        if (mapCancel) MapCommand(IDCANCEL, [this] { reached.push_back("mapped 2"); });
        MapCommand(kIgnore, [this] { reached.push_back("1088"); });
        MapCommand(kExpand, [this] { reached.push_back("expand"); });
    }
    std::vector<std::string> reached;

protected:
    // These overrides only record the call and do not end the dialog, so it stays open until
    // DestroyWindow.
    void OnOK() override { reached.push_back("OnOK"); }
    void OnCancel() override { reached.push_back("OnCancel"); }
};

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AddTemplates(); }
};

// The dialog ends itself while it initialises: DoModal answers its code and never shows it.
class EndsAtOnce : public CDialog {
public:
    EndsAtOnce() : CDialog(kPlain) {}
    bool shown = false;

protected:
    BOOL OnInitDialog() override {
        // The dialog is ended before it is ever shown. The spy installed after this call notices
        // if it is shown anyway.
        EndDialog(7);
        Dialog()->installEventFilter(&m_spy);
        return TRUE;
    }

private:
    // Should the dialog show after all, note it and close it, so that the run ends.
    struct ShowSpy : QObject {
        explicit ShowSpy(EndsAtOnce* owner) : owner(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                owner->shown = true;
                // Closing is deferred so it happens outside the Show event. The run then ends, and
                // the test fails on shown rather than hanging.
                QTimer::singleShot(0, [d = owner->Dialog()] { d->done(0); });
            }
            return false;
        }
        EndsAtOnce* owner;
    } m_spy{this};
};

TEST_F(DialogTest, DoModalEndedByOnInitDialogReturnsAtOnceShowingNothing) {
    EndsAtOnce dialog;
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_FALSE(dialog.shown);
    // After DoModal returns, no window is left behind.
    EXPECT_FALSE(dialog.IsWindow());
}

struct KeyCase {
    const char* name;
    UINT templateId;
    bool mapCancel;
    std::function<void(QWidget*)> act;
    const char* reached;
};

// Each case builds a fresh dialog and expects exactly one handler to be reached. Enter goes to the
// default button's id 1088 when there is one. With no default button, Enter in an edit reaches
// OnOK.
TEST_F(DialogTest, EscapeCloseBoxAndEnterGiveTheirIdsThroughTheMessageMap) {
    auto key = [](Qt::Key k) { return [k](QWidget* dialog) { QTest::keyClick(dialog, k); }; };
    auto closeBox = [](QWidget* dialog) { dialog->close(); };
    const KeyCase cases[] = {
        {"Escape, 2 mapped", kButtons, true, key(Qt::Key_Escape), "mapped 2"},
        {"close box, 2 mapped", kButtons, true, closeBox, "mapped 2"},
        {"Escape, 2 not mapped", kButtons, false, key(Qt::Key_Escape), "OnCancel"},
        {"close box, 2 not mapped", kButtons, false, closeBox, "OnCancel"},
        {"Enter, a default button", kButtons, false, key(Qt::Key_Return), "1088"},
        {"Enter in an edit, no default button", kPlain, false,
         [](QWidget* dialog) { QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return); }, "OnOK"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dialog(c.templateId, c.mapCancel);
        ASSERT_TRUE(dialog.Create(c.templateId));
        dialog.ShowWindow(SW_SHOW);
        c.act(dialog.GetWidget());
        EXPECT_EQ(dialog.reached, std::vector<std::string>{c.reached});
        dialog.DestroyWindow();
    }
}

// The mapped IDCANCEL handler ends the run with IDOK, so Escape returns IDOK rather than IDCANCEL.
// The timer fires inside the modal loop, where activeModalWidget is the dialog.
TEST_F(DialogTest, ModalRunEndsByTheMappedHandlerOfId2) {
    class OkForAll : public CDialog {
    public:
        OkForAll() : CDialog(kButtons) { MapCommand(IDCANCEL, [this] { EndDialog(IDOK); }); }
    } dialog;
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, ADialogPaintsThroughOnPaint) {
    class Painted : public CDialog {
    public:
        Painted() : CDialog(kPlain) {}
        int paints = 0;

    protected:
        void OnPaint(QPainter&) override { ++paints; }
    } dialog;
    ASSERT_TRUE(dialog.Create(kPlain));
    dialog.ShowWindow(SW_SHOW);
    // The redraw only paints once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.GetWidget()));
    dialog.RedrawWindow();
    EXPECT_GT(dialog.paints, 0);
    dialog.DestroyWindow();
}

// The toolbar is created with the dialog as its parent. Its buttons' commands must arrive through
// the dialog's command map.
TEST_F(DialogTest, ToolbarInADialogSendsItsCommandsToTheDialog) {
    RecordingDialog dialog(kPlain, false);
    ASSERT_TRUE(dialog.Create(kPlain));
    dialog.ShowWindow(SW_SHOW);
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&dialog, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar.LoadToolBar(kToolbar));
    EXPECT_EQ(bar.GetCount(), 2);

    QRect start = dialog.GetClientRect();
    QRect rest;
    // reposQuery only computes the rectangle left over after the bars, without moving anything.
    // Here the toolbar takes the top strip and the bottom stays where it was.
    dialog.RepositionBars(AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR + 0xFF, 0, CWnd::reposQuery, &rest);
    EXPECT_EQ(rest.top(), bar.ToolBar()->sizeHint().height());
    EXPECT_GT(rest.top(), 0);
    EXPECT_EQ(rest.bottom(), start.bottom());

    bar.ButtonAction(kExpand)->trigger();
    // Runs any pending events so that a queued command has been delivered before the check.
    QApplication::processEvents();
    EXPECT_EQ(dialog.reached, std::vector<std::string>{"expand"});
    dialog.DestroyWindow();
}

}  // namespace

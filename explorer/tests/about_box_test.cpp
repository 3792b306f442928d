/*
 * Tests the About dialog: its caption and labels, that OK and Enter close it with IDOK and Escape
 * with IDCANCEL, and that the main frame's about command opens it. Each test queues a zero-delay
 * timer before the modal call. The timer runs inside the dialog's event loop, takes the active
 * modal widget and closes it, so that DoModal returns.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/about_dlg.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"

namespace {

using AboutBoxTest = ExplorerTest;

// Does close to the dialog once it runs modally, and records what it showed.
int RunAbout(const std::function<void(QWidget*)>& close, QStringList* texts = nullptr,
             QString* caption = nullptr) {
    // The timer fires from inside the modal loop of DoModal below, so by then the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (texts) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) texts->append(label->text());
        }
        if (caption) *caption = dialog->windowTitle();
        close(dialog);
    });
    CAboutDlg about;
    return about.DoModal();
}

TEST_F(AboutBoxTest, ShowsTheVersion) {
    QStringList texts;
    QString caption;
    RunAbout([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, &texts, &caption);
    EXPECT_EQ(caption, QStringLiteral("About nuv"));
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], QString(66, QLatin1Char('-')));
    EXPECT_EQ(texts[1], QStringLiteral("NUV verkenner versie 2.4.3"));
    EXPECT_EQ(texts[3], QString(66, QLatin1Char('-')));
}

TEST_F(AboutBoxTest, ClosesWithOkEnterAndEscape) {
    auto clickOk = [](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    };
    EXPECT_EQ(RunAbout(clickOk), IDOK);
    EXPECT_EQ(RunAbout([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(RunAbout([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }), IDCANCEL);
    // After the three closed runs, no modal dialog is left behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutBoxTest, TheAboutCommandReachesTheApplication) {
    CMainFrame* frame = CreateMainFrame();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog && dialog->windowTitle() == QStringLiteral("About nuv");
        if (dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The command goes through the frame's message handling; the timer above checks and closes the
    // dialog that it opens.
    frame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_TRUE(shown);
}

}  // namespace

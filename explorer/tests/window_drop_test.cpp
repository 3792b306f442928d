/*
 * Drives a CWnd subclass with synthesized Qt drag-enter and drop events and checks the paths its
 * OnDropFiles receives. File URLs come through as the file system's raw bytes, a URL with a host
 * keeps a leading double slash, and no drag is taken while an application-modal dialog is active.
 * DropTarget collects the paths, and DragAndDrop reports whether the enter event was accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <string>
#include <vector>

#include "framework/window.h"

namespace {

class DropTarget : public CWnd {
public:
    std::vector<std::string> dropped;

protected:
    // Records the paths in index order, 0 to Count()-1; the tests compare the whole vector, so
    // both order and count matter.
    void OnDropFiles(DropFiles* drop) override {
        for (UINT i = 0; i < drop->Count(); ++i) dropped.push_back(drop->Path(i));
        drop->Finish();
    }
};

// Drags the file onto the window and drops it; answers whether the window took the drag.
bool DragAndDrop(CWnd& target, const QUrl& file) {
    QMimeData data;
    data.setUrls({file});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starting ignored means isAccepted afterwards is true only if the window's handler accepted
    // the enter event.
    enter.ignore();
    QApplication::sendEvent(target.GetWidget(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.GetWidget(), &drop);
    // Runs any pending events from the drop before the caller reads dropped.
    QApplication::processEvents();
    return enter.isAccepted();
}

// A drop hands over each file's path in the file system's own bytes, also where they are not
// valid UTF-8; a URL naming a host gives the path as Qt gives it.
TEST(WindowDropTest, DroppedPathsKeepTheFileSystemsBytes) {
    struct Case {
        QByteArray url;
        std::string path;
    } cases[] = {
        {"file:///oud/caf%E9.txt", "/oud/caf\xE9.txt"},
        {"file:///nieuw/caf%C3%A9.txt", "/nieuw/caf\xC3\xA9.txt"},
        {"file:///m%25p/a%20b%23c.pdf", "/m%p/a b#c.pdf"},
        {"file://server/deel/brief.pdf", "//server/deel/brief.pdf"},
    };
    DropTarget target;
    ASSERT_TRUE(target.CreateEx(WS_POPUP | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr));
    target.DragAcceptFiles();
    for (const Case& c : cases) {
        // Cleared for each case so that case's expectation sees only its own drop.
        target.dropped.clear();
        EXPECT_TRUE(DragAndDrop(target, QUrl::fromEncoded(c.url)));
        EXPECT_EQ(target.dropped, std::vector<std::string>{c.path}) << c.url.constData();
    }
    target.DestroyWindow();
}

TEST(WindowDropTest, NoDropIsTakenWhileAModalDialogIsUp) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = QDir(folder.path()).filePath("brief.pdf").toStdString();
    DropTarget target;
    ASSERT_TRUE(target.CreateEx(WS_POPUP | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr));
    target.DragAcceptFiles();

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(path));
    // While the dialog is the active modal widget, the enter event is expected to be refused and
    // nothing recorded.
    EXPECT_FALSE(DragAndDrop(target, file));
    EXPECT_TRUE(target.dropped.empty());

    modal.hide();
    EXPECT_TRUE(DragAndDrop(target, file));
    EXPECT_EQ(target.dropped, std::vector<std::string>{path});
    target.DestroyWindow();
}

}  // namespace

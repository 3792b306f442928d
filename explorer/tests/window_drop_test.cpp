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
    void OnDropFiles(DropFiles* drop) override {
        for (UINT i = 0; i < drop->Count(); ++i) dropped.push_back(drop->Path(i));
        drop->Finish();
    }
};

// Drags the file onto the window and drops it; answers whether the window took the drag.
bool DragAndDrop(CWnd& target, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target.GetWidget(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.GetWidget(), &drop);
    QApplication::processEvents();
    return enter.isAccepted();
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
    EXPECT_FALSE(DragAndDrop(target, path));
    EXPECT_TRUE(target.dropped.empty());

    modal.hide();
    EXPECT_TRUE(DragAndDrop(target, path));
    EXPECT_EQ(target.dropped, std::vector<std::string>{path});
    target.DestroyWindow();
}

}  // namespace

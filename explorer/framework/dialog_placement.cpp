#include "framework/dialog_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace fw {
namespace {

// What the window system draws around the dialog: its title bar and borders. Those of a shown
// owner are known; before the dialog shows, its own are known only where the window system
// tells them that early, and read as none elsewhere.
QMargins FrameMargins(QDialog* dialog, const QWidget* owner) {
    if (owner) {
        const QRect client = owner->geometry();
        const QRect frame = owner->frameGeometry();
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    dialog->winId();
    return dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
}

// Moves the dialog's controls, each where it stands and shown or hidden as it is, into a
// scroll area that fills a dialog of the client size given.
void ScrollContents(QDialog* dialog, const QSize& client) {
    auto* content = new QWidget;
    content->setFixedSize(dialog->size());
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setVisible(!hidden);
    }
    auto* area = new QScrollArea(dialog);
    area->setFrameShape(QFrame::NoFrame);
    // The controls keep the focus and their tab order; one that takes it is scrolled to.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    area->setGeometry(QRect(QPoint(0, 0), client));
    dialog->setFixedSize(client);
}

// Where the dialog is centred: where it placed itself, else over its shown owner, else in the
// work area.
QRect Anchor(const QDialog* dialog, const QWidget* owner, const QSize& frameSize,
             const QRect& area) {
    if (dialog->testAttribute(Qt::WA_Moved)) return QRect(dialog->pos(), frameSize);
    return owner ? owner->frameGeometry() : area;
}

}  // namespace

QSize FittedClientSize(const QSize& client, const QSize& room, int barExtent) {
    bool vertical = client.height() > room.height();
    bool horizontal = client.width() > room.width();
    if (vertical && !horizontal) horizontal = client.width() + barExtent > room.width();
    if (horizontal && !vertical) vertical = client.height() + barExtent > room.height();
    return {horizontal ? room.width() : client.width() + (vertical ? barExtent : 0),
            vertical ? room.height() : client.height() + (horizontal ? barExtent : 0)};
}

QPoint PlacedFrameTopLeft(const QRect& anchor, const QSize& frameSize, const QRect& area) {
    auto place = [](int start, int length, int size, int areaStart, int areaLength) {
        const int centred = start + (length - size) / 2;
        return std::max(areaStart, std::min(centred, areaStart + areaLength - size));
    };
    return {place(anchor.left(), anchor.width(), frameSize.width(), area.left(), area.width()),
            place(anchor.top(), anchor.height(), frameSize.height(), area.top(), area.height())};
}

void PlaceDialogOnScreen(QDialog* dialog) {
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameMargins(dialog, owner);
    const QSize client = FittedClientSize(dialog->size(), area.size().shrunkBy(frame),
                                          dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (client != dialog->size()) ScrollContents(dialog, client);
    const QSize frameSize = dialog->size().grownBy(frame);
    dialog->move(PlacedFrameTopLeft(Anchor(dialog, owner, frameSize, area), frameSize, area));
}

}  // namespace fw

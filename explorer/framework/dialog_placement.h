#pragma once
// Where a dialog stands on the screen: centred over its owner and moved inside the screen's
// work area, its title bar always on it. A dialog larger than the work area shrinks to it in
// the direction it must and scrolls its controls there.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;

namespace fw {

// The client size of a dialog whose client is client in a work area that leaves room for a
// client of room: client where it fits; else room in each direction that does not fit, with
// the scroll bar (barExtent pixels) that direction needs added across the other one where it
// fits.
QSize FittedClientSize(const QSize& client, const QSize& room, int barExtent);

// The top-left corner of a window frame of frameSize centred over anchor and moved inside
// area as far as it fits; the corner never stands above or left of the area.
QPoint PlacedFrameTopLeft(const QRect& anchor, const QSize& frameSize, const QRect& area);

// Fits the dialog, about to be shown modally, into the work area of its owner's screen and
// places it there: centred over its owner when the owner is shown, else in the work area; a
// dialog that placed itself keeps its place as far as it fits. The frame of the dialog is
// taken to be the owner's.
void PlaceDialogOnScreen(QDialog* dialog);

}  // namespace fw

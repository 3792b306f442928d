/*
 * Draws the start-up splash: the IDB_SPLASH bitmap above a white band of kBandHeight pixels, with
 * a frame and a caption. SplashHolder owns one SplashScreen for a scope, creating it on
 * construction and destroying it on destruction; if the bitmap fails to load, it holds nothing.
 */
#include "app/splash_screen.h"

#include <QFontMetrics>
#include <QPainter>

#include "framework/fonts.h"
#include "res/resource.h"

namespace {

const QColor kFrameColour(0, 64, 128);
constexpr int kBandHeight = 40;

// An axis-parallel line from a up to b, b itself not drawn.
void LineTo(QPainter& painter, QPoint a, QPoint b) {
    // Each coordinate of step is the sign of b minus a, so -1, 0 or 1; a = (0, 87) and b = (0,
    // 127) give step (0, 1).
    QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    for (QPoint p = a; p != b; p += step) painter.drawPoint(p);
}

// Bold, 16 pixels from the top of its tallest letter to the bottom of its lowest, letters 12
// pixels wide on average.
QFont BandFont() {
    QFont font = fw::MatchingFont("Arial");
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setPixelSize(16);
    // Rescales so that the measured height comes to 16: a font measuring 19 pixels at size 16 is
    // set to 16*16/19 = 13.
    font.setPixelSize(std::max(1, 16 * 16 / std::max(1, QFontMetrics(font).height())));
    int average = std::max(1, QFontMetrics(font).averageCharWidth());
    // Stretch is a percentage that brings the average width to 12; for 10-pixel letters, 100*12/10
    // = 120.
    font.setStretch(std::clamp(100 * 12 / average, 1, 4000));
    return font;
}

}  // namespace

BOOL SplashScreen::Create(CWnd* parent) {
    if (!m_bitmap.LoadBitmap(IDB_SPLASH)) return FALSE;
    QSize size = m_bitmap.GetSize();
    // The window is the bitmap plus the band; 500 by 87 becomes 500 by 127.
    return CreateEx(WS_POPUP | WS_VISIBLE, QRect(0, 0, size.width(), size.height() + kBandHeight),
                    parent);
}

int SplashScreen::OnCreate() {
    CenterWindow();
    return 0;
}

void SplashScreen::OnPaint(QPainter& painter) {
    const int w = m_bitmap.GetSize().width();
    const int h = m_bitmap.GetSize().height();
    painter.drawImage(QPoint(0, 0), m_bitmap.Image());
    painter.fillRect(QRect(0, h, w, kBandHeight), Qt::white);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kFrameColour, 1));
    // Two-pixel borders on the left, bottom and right of the band.
    LineTo(painter, {0, h}, {0, h + 40});
    LineTo(painter, {1, h}, {1, h + 40});
    LineTo(painter, {1, h + 39}, {w, h + 39});
    LineTo(painter, {1, h + 38}, {w, h + 38});
    LineTo(painter, {w - 1, h + 40}, {w - 1, h - 1});
    LineTo(painter, {w - 2, h + 40}, {w - 2, h - 1});

    painter.setFont(BandFont());
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.drawText(QRect(0, h + 10, w, 30), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("NUV verkenner start op"));
}

SplashHolder::SplashHolder(CWnd* parent) {
    m_splash = new SplashScreen;
    if (!m_splash->Create(parent)) {
        delete m_splash;
        m_splash = nullptr;
        return;
    }
    m_splash->UpdateWindow();
}

SplashHolder::~SplashHolder() {
    if (!m_splash) return;
    m_splash->DestroyWindow();
    delete m_splash;
    m_splash = nullptr;
}

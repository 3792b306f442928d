/*
 * Checks that SplashHolder puts up a visible 500 by 127 splash window centred on the primary
 * screen's available area, and that a grab of the window shows a banner above a framed band that
 * holds dark text. The second test checks that no such window is still visible once the holder's
 * scope ends.
 */
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "explorer_fixture.h"
#include "app/splash_screen.h"

namespace {

using SplashScreenTest = ExplorerTest;

// The colour the band's frame must have at its two left and two right columns and its two bottom
// rows.
const QColor kFrame(0, 64, 128);

TEST_F(SplashScreenTest, BannerAboveAFramedBandWithTheText) {
    SplashHolder holder(nullptr);
    SplashScreen* splash = holder.Splash();
    ASSERT_NE(splash, nullptr);
    QWidget* window = splash->GetWidget();
    EXPECT_TRUE(window->isVisible());
    // The pixel loops below take rows 0 to 86 as the banner and rows 87 to 126 as the framed band.
    ASSERT_EQ(window->size(), QSize(500, 127));
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->geometry().center(), area.center());

    QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), QSize(500, 127));
    for (int y = 87; y < 127; ++y) {
        for (int x : {0, 1, 498, 499}) EXPECT_EQ(image.pixelColor(x, y), kFrame) << x << "," << y;
    }
    for (int x = 0; x < 500; ++x) {
        for (int y : {125, 126}) EXPECT_EQ(image.pixelColor(x, y), kFrame) << x << "," << y;
    }
    // No line on top of the band, and the text starts ten pixels below the banner.
    for (int y = 87; y < 97; ++y) {
        for (int x = 2; x < 498; ++x) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
    int dark = 0;
    for (int y = 97; y < 125; ++y) {
        // A pixel counts as text when its lightness is under 100; more than 100 such pixels show
        // that text was drawn.
        for (int x = 2; x < 498; ++x) dark += image.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_GT(dark, 100);
    // The band's frame stops at the banner: the banner's own pixels are left as they are.
    EXPECT_NE(image.pixelColor(499, 86), kFrame);
}

TEST_F(SplashScreenTest, HolderTakesTheSplashDownAtItsEnd) {
    {
        SplashHolder holder(nullptr);
        ASSERT_NE(holder.Splash(), nullptr);
    }
    // The window is found by its size, since no pointer to it is kept past the holder; any visible
    // top-level window of 500 by 127 fails the test.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible() && top->size() == QSize(500, 127));
    }
}

}  // namespace

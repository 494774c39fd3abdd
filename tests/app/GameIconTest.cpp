#include "GameIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

namespace tavrolin {

namespace {

const QColor Olive(128, 128, 0);
const QColor Board(239, 239, 239);
const QColor Black(0, 0, 0);

QImage iconAt(int side) {
    return gameIcon().pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(GameIcon, ComesInEverySizeUpTo256) {
    const QList<QSize> sizes = gameIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
    EXPECT_EQ(iconAt(256).size(), QSize(256, 256));
}

// The icon is drawn on a grid of 16 units: the large block covers units 1 to
// 10, the tall block 11 to 15 beside it, the wide block rows 11 to 15 below.
TEST(GameIcon, BlocksStayApartAtSixteenPixels) {
    const QImage icon = iconAt(16);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixelColor(5, 5), Olive);    // inside the large block
    EXPECT_EQ(icon.pixelColor(13, 5), Olive);   // inside the tall block
    EXPECT_EQ(icon.pixelColor(5, 13), Olive);   // inside the wide block
    EXPECT_EQ(icon.pixelColor(10, 5), Board);   // the gap between large and tall
    EXPECT_EQ(icon.pixelColor(5, 10), Board);   // the gap between large and wide
    EXPECT_EQ(icon.pixelColor(10, 13), Board);  // the gap between wide and marker
}

TEST(GameIcon, EdgesAreSharpAt256Pixels) {
    const QImage icon = iconAt(256);
    // Across the large block's left edge: the board, its outline, its fill,
    // each with no blended pixel between them.
    EXPECT_EQ(icon.pixelColor(15, 80), Board);
    EXPECT_EQ(icon.pixelColor(16, 80), Black);
    EXPECT_EQ(icon.pixelColor(23, 80), Black);
    EXPECT_EQ(icon.pixelColor(24, 80), Olive);
    EXPECT_EQ(icon.pixelColor(151, 80), Olive);
    EXPECT_EQ(icon.pixelColor(152, 80), Black);
    EXPECT_EQ(icon.pixelColor(159, 80), Black);
    EXPECT_EQ(icon.pixelColor(160, 80), Board);
}

// Reading an image through a decoder makes Qt load every image-format plugin
// and their libraries; the icon's pixels need none of them.
TEST(GameIcon, LoadsNoImageFormatPluginNorSvg) {
    gameIcon().pixmap(QSize(48, 48));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("/imageformats/"));
    EXPECT_FALSE(mapped.contains("/iconengines/"));
    EXPECT_FALSE(mapped.contains("libQt6Svg"));
}

TEST(GameIcon, IsTheApplicationsWindowIconAndIdNamesTheDesktopEntry) {
    // The icon is given as the event loop first runs.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), gameIcon().availableSizes());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.tavrolin.Tavrolin");
    // The name the windowing system and error boxes show.
    EXPECT_EQ(QCoreApplication::applicationName(), "Tavrolin");
}

}  // namespace

}  // namespace tavrolin

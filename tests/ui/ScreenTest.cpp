// The window on screens of several densities. The test runs once per scale
// (QT_SCALE_FACTOR in its environment) on an offscreen platform with two
// screens: the first at the test's scale, the second twice as dense.
#include "FormFixture.h"
#include "TextInk.h"

#include "GameFont.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>

namespace tavrolin {

namespace {

QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class Screens : public FormFixture {
public:
    qreal ratio() const { return form.devicePixelRatioF(); }

    // The instruction's and the counter's ink, with the fields' device rects.
    struct Text {
        QRect ink;
        QRect field;
    };
    Text instruction() {
        const QImage image = grabbed(form.Memo1);
        return {inkOf(image, image.rect()), image.rect()};
    }
    Text counter() {
        const QImage image = grabbed(form.NOM_UIEdit);
        // Inside the frame, which is drawn in grey, not ink.
        const int frame = int(std::ceil(2 * ratio()));
        const QRect inside = image.rect().adjusted(frame, frame, -frame, -frame);
        return {inkOf(image, inside), inside};
    }

    // The whole text stands inside its field, clear of the edges, with room
    // for about one more character at the end.
    void expectFits(const Text& text, qreal spare, const std::string& what) {
        ASSERT_FALSE(text.ink.isEmpty()) << what << ": no text drawn";
        EXPECT_GE(text.ink.left(), text.field.left() + 1) << what;
        EXPECT_GE(text.ink.top(), text.field.top() + 1) << what;
        EXPECT_LE(text.ink.bottom(), text.field.bottom() - 1) << what;
        EXPECT_LE(text.ink.right(), text.field.right() - spare)
            << what << ": too close to the edge";
    }

    void showCount(const QString& count) {
        form.NOM_UIEdit->setText(count);
        QApplication::processEvents();
    }
};

// The instruction's ink at 1x with the bitmap face: 167 x 11 pixels, from
// the top of the "l" to the foot of the "g"; a digit is 5 x 9.
constexpr int InstructionInkHeight = 11;
constexpr int DigitInkHeight = 9;

TEST_F(Screens, TheFaceDrawsAtTheSizeTheScreenNeeds) {
    const qreal dpr = ratio();
    ASSERT_EQ(form.screen(), screenNamed("near"));
    ASSERT_NEAR(dpr, form.screen()->devicePixelRatio(), 1e-9);
    const QFontInfo info(form.Memo1->font());
    if (bitmapFaceFits(dpr)) {
        EXPECT_EQ(info.family(), "MS Sans Serif");
        EXPECT_EQ(dpr, 1.0) << "the bitmap face has no strike for this screen";
        EXPECT_EQ(info.pixelSize(), 13);  // its only strike, drawn as it is
    } else {
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
            << info.family().toStdString();
    }

    // As tall against the window as at 1x, or as a smaller size makes it,
    // and whole.
    const qreal scale = dpr * form.font().pixelSize() / 11.0;
    const Text goal = instruction();
    EXPECT_NEAR(goal.ink.height(), InstructionInkHeight * scale,
                0.15 * InstructionInkHeight * scale);
    expectFits(goal, 4 * dpr, "the instruction");
    showCount("9999");
    const Text count = counter();
    EXPECT_NEAR(count.ink.height(), DigitInkHeight * scale, 0.2 * DigitInkHeight * scale);
    expectFits(count, 2 * dpr, "a four-digit count");
}

TEST_F(Screens, EveryFallbackFaceFitsTheInstructionAndAFourDigitCount) {
    const qreal dpr = ratio();
    int tried = 0;
    for (const QString& family : fallbackFamilies()) {
        const std::string name = family.toStdString();
        const std::optional<QFont> font = fittedFont(family);
        if (!font) {
            EXPECT_FALSE(QFontDatabase::families().contains(family))
                << name << " is installed but fits at no readable size";
            continue;
        }
        ++tried;
        form.setFont(*font);
        showCount("9999");
        const QFontInfo info(form.Memo1->font());
        if (family != "Sans Serif") {
            EXPECT_TRUE(info.family().startsWith(family))
                << name << " drew as " << info.family().toStdString();
        }
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName())) << name;
        EXPECT_LE(font->pixelSize(), 11) << name;
        EXPECT_GE(font->pixelSize(), 8) << name;

        const Text goal = instruction();
        expectFits(goal, QFontMetricsF(*font).averageCharWidth() * dpr * 0.75, name);
        // Not cut short: as wide as the face lays the text out.
        EXPECT_NEAR(goal.ink.width(),
                    QFontMetricsF(*font).horizontalAdvance(form.Memo1->toPlainText()) * dpr,
                    3 * dpr)
            << name;
        expectFits(counter(), 2 * dpr, name + ", a four-digit count");
    }
    EXPECT_GE(tried, 2) << "DejaVu Sans and the machine's sans serif face are always there";
}

// The fonts a control's viewport is painted with.
class PaintedFonts : public QObject {
public:
    QList<QFont> fonts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) fonts.append(static_cast<QWidget*>(watched)->font());
        return false;
    }
};

TEST_F(Screens, MovingToAScreenOfAnotherDensityRedrawsWithItsFace) {
    QScreen* near = screenNamed("near");
    QScreen* dense = screenNamed("dense");
    ASSERT_TRUE(near != nullptr && dense != nullptr);
    ASSERT_EQ(form.screen(), near);
    const qreal before = ratio();
    const QImage atStart = grabbed(&form);
    const QFont fontAtStart = form.font();

    PaintedFonts painted;
    form.Memo1->viewport()->installEventFilter(&painted);
    window()->setScreen(dense);
    QApplication::processEvents();
    form.Memo1->viewport()->removeEventFilter(&painted);
    ASSERT_NEAR(ratio(), 2 * before, 1e-9);
    // Not one frame in the old screen's face: Qt 6.4 repaints the window as
    // it moves it, before the screen's signal is emitted (6.8 paints later).
    for (const QFont& font : painted.fonts) EXPECT_EQ(font, form.Memo1->font());
    const QFontInfo info(form.Memo1->font());
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
        << info.family().toStdString();
    const qreal scale = ratio() * form.font().pixelSize() / 11.0;
    const Text goal = instruction();
    EXPECT_NEAR(goal.ink.height(), InstructionInkHeight * scale,
                0.15 * InstructionInkHeight * scale);
    expectFits(goal, 4 * ratio(), "the instruction on the denser screen");

    window()->setScreen(near);
    QApplication::processEvents();
    ASSERT_NEAR(ratio(), before, 1e-9);
    EXPECT_EQ(form.font(), fontAtStart);
    EXPECT_EQ(grabbed(&form), atStart) << "back on the first screen, the window looks as before";
}

// Walks from a point outside the panel inwards to the first pixel that is not
// the window's face, and counts how far that colour runs.
int edgeWidth(const QImage& image, QPoint from, QPoint step, QRgb expected) {
    const QRgb face = image.pixel(from);
    QPoint at = from;
    while (image.valid(at) && image.pixel(at) == face) at += step;
    int width = 0;
    while (image.valid(at) && image.pixel(at) == expected) {
        ++width;
        at += step;
    }
    return width;
}

TEST_F(Screens, TheBevelsEdgesAreEqualOnEverySide) {
    const qreal dpr = ratio();
    const QImage shot = grabbed(&form);
    const QRgb light = form.Panel1->palette().color(QPalette::Light).rgb();
    const QRgb dark = form.Panel1->palette().color(QPalette::Dark).rgb();
    auto device = [&](int x, int y) { return QPoint(int(x * dpr), int(y * dpr)); };
    // Outside the panel's edges, in the margins between it and the markers and texts.
    const int top = edgeWidth(shot, device(220, 12), {0, 1}, light);
    const int left = edgeWidth(shot, device(36, 300), {1, 0}, light);
    const int bottom = edgeWidth(shot, device(220, 469), {0, -1}, dark);
    const int right = edgeWidth(shot, device(404, 300), {-1, 0}, dark);
    EXPECT_GE(top, int(std::floor(dpr)));
    EXPECT_LE(top, int(std::ceil(dpr)));
    EXPECT_EQ(left, top);
    EXPECT_EQ(bottom, top);
    EXPECT_EQ(right, top);
}

TEST_F(Screens, EveryBlocksOutlineIsAsWideOnEverySide) {
    const qreal dpr = ratio();
    const QImage shot = grabbed(form.Panel1);
    const QRgb black = QColor(Qt::black).rgb();
    const int expected = std::max(1, qRound(dpr));
    for (const Block& block : startBlocks()) {
        // From the block's middle outwards, over its olive to its outline.
        const QPoint middle(int((block.left + block.width / 2) * dpr),
                            int((block.top + block.height / 2) * dpr));
        const int sides[] = {
            edgeWidth(shot, middle, {0, -1}, black), edgeWidth(shot, middle, {-1, 0}, black),
            edgeWidth(shot, middle, {0, 1}, black), edgeWidth(shot, middle, {1, 0}, black)};
        for (int side : sides) EXPECT_EQ(side, expected) << block.name;
    }
}

TEST_F(Screens, MarkersAreSmoothOnlyAboveOneToOne) {
    const QImage marker = grabbed(form.UpperRight_UIShape);
    const QRgb face = form.palette().color(QPalette::Button).rgb();
    int between = 0;
    bool outline = false;
    for (int y = 0; y < marker.height(); ++y) {
        for (int x = 0; x < marker.width(); ++x) {
            const QRgb pixel = marker.pixel(x, y);
            outline = outline || pixel == qRgb(0, 0, 0);
            if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 0) && pixel != face) ++between;
        }
    }
    EXPECT_TRUE(outline);
    EXPECT_EQ(QColor(marker.pixel(marker.rect().center())), QColor(255, 255, 0));
    if (ratio() > 1) {
        EXPECT_GT(between, 20) << "the circle is not smoothed";
    } else {
        EXPECT_EQ(between, 0) << "at 1x the circle is drawn in whole pixels";
    }
}

// A checksum of the whole window as it was drawn before other screens were
// looked after; a deliberate change of the 1x look must update it, and the
// picture it stands for beside this test. On a mismatch the test writes what
// it saw and where it differs from that picture into the build directory.
TEST_F(Screens, AtOneToOneWithTheBitmapFaceTheWindowIsUnchangedToThePixel) {
    if (ratio() != 1.0 || !bitmapFaceFits(1.0)) GTEST_SKIP() << "only at 1x with fonts-wine";
    const std::string expected = "fff93782b62861a65da44c892b9b70ae98433ac22308c567bf503ba04c923730";
    const auto checksum = [](const QImage& image) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        return hash.result().toHex().toStdString();
    };
    const QImage reference =
        QImage(QStringLiteral(TAVROLIN_WINDOW_PICTURE)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(checksum(reference), expected) << "the picture and the checksum disagree";

    const QImage shot = grabbed(&form);
    ASSERT_EQ(shot.size(), QSize(440, 498));
    if (checksum(shot) == expected) return;
    const QDir output(QStringLiteral(TAVROLIN_TEST_OUTPUT));
    const QString seen = output.filePath(QStringLiteral("window-1x-seen.png"));
    const QString difference = output.filePath(QStringLiteral("window-1x-difference.png"));
    shot.save(seen);
    // Red where the pixels differ, over a faded copy of what was seen.
    QImage marked = shot.copy();
    int differing = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            const bool same =
                reference.size() == shot.size() && reference.pixel(x, y) == shot.pixel(x, y);
            const int grey = 192 + qGray(shot.pixel(x, y)) / 4;
            marked.setPixel(x, y, same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
            differing += same ? 0 : 1;
        }
    }
    marked.save(difference);
    ADD_FAILURE() << "the window at 1x differs from the picture in " << differing
                  << " pixels: seen " << seen.toStdString() << ", differences "
                  << difference.toStdString();
}

}  // namespace

}  // namespace tavrolin

int main(int argc, char** argv) {
    // Two screens side by side, the second twice as dense. The density is
    // Qt's own per-screen factor: the offscreen platform's "dpr" reaches a
    // window on Qt 6.4 but not on Qt 6.8, while a screen's scale factor moves
    // a window's pixel ratio on both, as it does on X11.
    QTemporaryDir directory;
    const QString configuration = directory.filePath(QStringLiteral("screens.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [
        {"name": "near", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96},
        {"name": "dense", "x": 1600, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "near=1;dense=2");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

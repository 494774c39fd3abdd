#include "GameFont.h"

#include "LineEditMargins.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace tavrolin {

namespace {

// Debian's fonts-wine installs the face here, outside fontconfig's paths.
constexpr const char* WineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

constexpr int LaidOutPixelSize = 11;
// Below this the text is no longer comfortably readable.
constexpr int SmallestPixelSize = 8;

const QString SansSerif = QStringLiteral("Sans Serif");

bool loadWineSansSerif() {
    static const bool loaded = [] {
        return QFile::exists(QString::fromLatin1(WineSansSerif)) &&
               QFontDatabase::addApplicationFont(QString::fromLatin1(WineSansSerif)) >= 0;
    }();
    return loaded;
}

QFont bitmapFont() {
    QFont font;
    // Several families: exactMatch is never asked of it, as Qt 6.4 crashes
    // on it (QtDifferences.h).
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), SansSerif});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(LaidOutPixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

// The room a text has in its field, in window pixels.
struct Field {
    QString text;
    QSizeF room;
};

// The instruction is a frameless memo with no margins; the counter a line
// edit, whose text stands inside the style's frame and Qt's own margins of
// two pixels across and one down.
QList<Field> fields() {
    QStyleOptionFrame counter;
    counter.rect = QRect(QPoint(0, 0), CounterField.size());
    counter.state = QStyle::State_Sunken;
    const QStyle* style = QApplication::style();
    counter.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &counter);
    const QRect counterText = style->subElementRect(QStyle::SE_LineEditContents, &counter)
                                  .marginsRemoved(LineEditMargins);

    return {{goalText(), QSizeF(GoalField.size())}, {QStringLiteral("9999"), counterText.size()}};
}

// Fits with room for one more character across, and a whole line down.
bool fitsEveryField(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal spare = metrics.averageCharWidth();
    return std::ranges::all_of(fields(), [&](const Field& field) {
        return metrics.horizontalAdvance(field.text) + spare <= field.room.width() &&
               metrics.height() <= field.room.height();
    });
}

// From the database rather than QFont::exactMatch, which Qt 6.4 crashes in
// on a font of several families (QtDifferences.h).
bool installed(const QString& family) {
    return family == SansSerif || QFontDatabase::families().contains(family);
}

QFont scalableFont() {
    for (const QString& family : fallbackFamilies()) {
        if (auto font = fittedFont(family)) return *font;
    }
    // No face fits at any readable size: the smallest of the last, cut off
    // rather than missing.
    QFont font(SansSerif);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(SmallestPixelSize);
    return font;
}

}  // namespace

bool bitmapFaceFits(qreal devicePixelRatio) {
    // The face has one strike Qt can draw, the one it picks for 11 pixels;
    // it is exact only where a window pixel is one device pixel.
    return qFuzzyCompare(devicePixelRatio, 1.0) && loadWineSansSerif();
}

QStringList fallbackFamilies() {
    // Condensed first: its letters are as tall as the bitmap face's at the
    // same size and the instruction still fits. Plain DejaVu Sans is on
    // every Debian desktop, but wider.
    return {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"), SansSerif};
}

std::optional<QFont> fittedFont(const QString& family) {
    if (!installed(family)) return std::nullopt;
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    for (int size = LaidOutPixelSize; size >= SmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (fitsEveryField(font)) return font;
    }
    return std::nullopt;
}

QFont gameFont(qreal devicePixelRatio) {
    return bitmapFaceFits(devicePixelRatio) ? bitmapFont() : scalableFont();
}

}  // namespace tavrolin

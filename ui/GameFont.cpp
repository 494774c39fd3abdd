#include "GameFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Debian's fonts-wine installs the face here, outside fontconfig's paths.
constexpr const char* WineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

void loadWineSansSerif() {
    static const bool loaded = [] {
        return QFile::exists(QString::fromLatin1(WineSansSerif)) &&
               QFontDatabase::addApplicationFont(QString::fromLatin1(WineSansSerif)) >= 0;
    }();
    (void)loaded;
}

}  // namespace

QFont gameFont() {
    loadWineSansSerif();
    QFont font;
    // Several families: Qt 6.4's exactMatch crashes on such a font, so never ask it.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

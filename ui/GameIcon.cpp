#include "GameIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

QIcon gameIcon() {
    // One PNG per size, rendered at build time from the installed SVG icon.
    // They live in a library of their own, which the linker keeps only when
    // named here.
    Q_INIT_RESOURCE(game_icon);
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icon"));
    for (const QFileInfo& file : sizes.entryInfoList(QDir::Files)) {
        const int side = file.baseName().toInt();
        icon.addFile(file.filePath(), QSize(side, side));
    }
    return icon;
}

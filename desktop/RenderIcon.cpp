// Build tool: renders the game's SVG icon at each size into a C++ source file
// that holds the pixels, so that the window icon comes from the same picture
// with nothing to decode at run time: no image-format plugin, no SVG. Given
// a PNG file to write instead, renders the one size into it, for the icon
// theme's fixed sizes.
// Usage: render-icon ICON.svg OUTPUT.cpp SIZE...
//        render-icon ICON.svg OUTPUT.png SIZE

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

QImage render(QSvgRenderer& renderer, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool png = output.endsWith(QLatin1String(".png"));
    if (argc < 4 || (png && argc != 4)) {
        std::fprintf(stderr,
                     "usage: %s ICON.svg OUTPUT.cpp SIZE...\n"
                     "       %s ICON.svg OUTPUT.png SIZE\n",
                     argv[0], argv[0]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QString source;
    QTextStream out(&source);
    out << "// Made by render-icon from the game's SVG icon; not to be edited.\n"
           "#include \"GameIconPixels.h\"\n\n"
           "namespace {\n";
    QStringList sizes;
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int side = QString::fromLatin1(argv[i]).toInt(&isNumber);
        if (!isNumber || side <= 0) {
            std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QImage image = render(renderer, side);
        if (png) {
            // Non-premultiplied, as PNG stores it; no date or other text in the file.
            if (!image.convertToFormat(QImage::Format_ARGB32).save(output, "PNG")) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
                return 1;
            }
            return 0;
        }
        out << "const unsigned int pixels" << side << "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                out << ((x % 8) == 0 ? "\n    " : " ") << "0x" << Qt::hex << qSetFieldWidth(8)
                    << qSetPadChar(QLatin1Char('0')) << line[x] << qSetFieldWidth(0) << Qt::dec
                    << ',';
            }
        }
        out << "\n};\n";
        sizes << QStringLiteral("    {%1, pixels%1},\n").arg(side);
    }
    out << "}  // namespace\n\n"
           "const GameIconPixels gameIconPixels[] = {\n"
        << sizes.join(QString()) << "};\n"
        << "const int gameIconPixelsCount = " << sizes.size() << ";\n";
    out.flush();

    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(source.toUtf8()) != source.toUtf8().size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

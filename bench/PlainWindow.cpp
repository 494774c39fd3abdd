// The floor for the start-up benchmark: a plain Qt Widgets window with the
// same text controls as the game's (two memos, one hidden, and three edits,
// two hidden) in the same face, and nothing else of ours.
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    // The face the game's text is laid out for, where Debian's fonts-wine puts it.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("Plain window"));
    window.setFixedSize(440, 498);

    auto* goal = new QPlainTextEdit(QStringLiteral("Slide the large block to all 4 corners"), &window);
    goal->setReadOnly(true);
    goal->setGeometry(81, 472, 192, 17);
    auto* notes = new QPlainTextEdit(QStringLiteral("Cells: 80 x 80 pixels"), &window);
    notes->setGeometry(416, 64, 241, 113);
    notes->hide();
    for (int top : {240, 272}) {
        auto* hidden = new QLineEdit(QStringLiteral("Edit"), &window);
        hidden->setGeometry(424, top, 153, 21);
        hidden->hide();
    }
    auto* counter = new QLineEdit(QStringLiteral("0"), &window);
    counter->setReadOnly(true);
    counter->setGeometry(296, 472, 41, 21);

    window.show();
    return application.exec();
}

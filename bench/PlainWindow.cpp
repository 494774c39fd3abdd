// The floor for the start-up benchmark: a plain Qt Widgets window with the
// same text controls as the game's (two memos, one hidden, and three edits,
// two hidden) in the same face, and nothing else of ours.
#include "WindowLayout.h"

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
    window.setFixedSize(tavrolin::WindowSize);

    auto* goal = new QPlainTextEdit(tavrolin::goalText(), &window);
    goal->setReadOnly(true);
    goal->setGeometry(tavrolin::GoalField);
    auto* notes = new QPlainTextEdit(QStringLiteral("Cells: 80 x 80 pixels"), &window);
    notes->setGeometry(tavrolin::NotesField);
    notes->hide();
    for (const QRect& field : {tavrolin::Edit1Field, tavrolin::Edit2Field}) {
        auto* hidden = new QLineEdit(QStringLiteral("Edit"), &window);
        hidden->setGeometry(field);
        hidden->hide();
    }
    auto* counter = new QLineEdit(QStringLiteral("0"), &window);
    counter->setReadOnly(true);
    counter->setGeometry(tavrolin::CounterField);

    window.show();
    return application.exec();
}

#include "TavrolinApplication.h"

#include "GameIcon.h"
#include "X11FixedSize.h"
#include "X11WindowClass.h"

#include <QMessageBox>
#include <QMetaObject>

#include <exception>

namespace tavrolin {

TavrolinApplication::TavrolinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The name the windowing system and error boxes show. Not the display
    // name: Qt would append that to the window's caption.
    setApplicationName(QStringLiteral("Tavrolin"));
    // Given once the event loop runs, just after the window is first mapped: on
    // X11 the icon's every size goes to the server as one large property, which
    // the first frame need not wait for.
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(gameIcon()); }, Qt::QueuedConnection);
    // The application id: names the desktop entry, and is the app id on
    // Wayland and the window class on X11.
    setDesktopFileName(QStringLiteral(TAVROLIN_APP_ID));
    installEventFilter(new X11WindowClass(QByteArrayLiteral(TAVROLIN_APP_ID), this));
    installEventFilter(new X11FixedSize(this));
}

bool TavrolinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        reportFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        reportFailure(QStringLiteral("Unknown failure"));
    }
    return false;
}

QString TavrolinApplication::failureText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void TavrolinApplication::reportFailure(const QString& message) {
    emit handlerFailed();
    const QString text = failureText(message);
    // Shown from the event loop, after the failing handler has unwound.
    QMetaObject::invokeMethod(
        this,
        [text] {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavrolin"), text,
                            QMessageBox::Ok);
            box.exec();
        },
        Qt::QueuedConnection);
}

}  // namespace tavrolin

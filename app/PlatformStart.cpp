#include "PlatformStart.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tavrolin {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex lock;
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;
// What the command line asked for, empty where it asked for nothing.
QByteArray platformOption;
QByteArray displayOption;

// Qt's platform plugins say "display" when they cannot reach the server:
// xcb's "could not connect to display", Wayland's "Failed to create
// wl_display". The plugin loader's messages name plugins, not displays.
bool aboutTheDisplay(const HeldMessage& message) {
    return message.category != "qt.qpa.plugin" &&
           message.text.contains(QLatin1String("display"), Qt::CaseInsensitive);
}

QString setting(const char* name, const QByteArray& value) {
    return value.isEmpty() ? QStringLiteral("%1 is unset").arg(QLatin1String(name))
                           : QStringLiteral("%1 is \"%2\"")
                                 .arg(QLatin1String(name), QString::fromLocal8Bit(value));
}

QString variable(const char* name) { return setting(name, qgetenv(name)); }

// The platform and display asked for, as the user gave them: an option wins
// over its variable, as it does for Qt. The display of each platform asked
// for, of both X11 and Wayland where Qt chooses.
QString asked() {
    QStringList said;
    QByteArray platforms = platformOption;
    if (!platforms.isEmpty()) {
        said << setting("-platform", platforms);
    } else {
        platforms = qgetenv("QT_QPA_PLATFORM");
        if (!platforms.isEmpty()) said << variable("QT_QPA_PLATFORM");
    }
    bool x11 = platforms.isEmpty();
    bool wayland = platforms.isEmpty();
    // A list such as "wayland;xcb", each with its own options after a colon.
    for (const QByteArray& platform : platforms.split(';')) {
        x11 = x11 || platform.startsWith("xcb");
        wayland = wayland || platform.startsWith("wayland");
    }
    if (x11)
        said << (displayOption.isEmpty() ? variable("DISPLAY")
                                         : setting("-display", displayOption));
    if (wayland) said << variable("WAYLAND_DISPLAY");
    return said.join(QLatin1String(", "));
}

void printLine(const QString& line) {
    std::fputs(qPrintable(line), stderr);
    std::fputc('\n', stderr);
}

// As Qt would have printed them, in its message pattern.
void printHeld() {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        printLine(qFormatLogMessage(message.type, context, message.text));
    }
}

[[noreturn]] void end(const QString& what) {
    printLine(QStringLiteral("tavrolin: %1 (%2)").arg(what, asked()));
    std::fflush(stderr);
    // Not exit(): the half-built application object must not be torn down.
    std::_Exit(1);
}

[[noreturn]] void endStart(const QMessageLogContext& fatalContext, const QString& fatalMessage) {
    bool noDisplay = false;
    for (const HeldMessage& message : held) noDisplay = noDisplay || aboutTheDisplay(message);
    if (noDisplay) end(QStringLiteral("could not open a display"));
    printHeld();
    printLine(qFormatLogMessage(QtFatalMsg, fatalContext, fatalMessage));
    end(QStringLiteral("no platform could be started"));
}

}  // namespace

PlatformStart::PlatformStart(int argc, char* argv[]) {
    const std::lock_guard guard(lock);
    held.clear();
    platformOption.clear();
    displayOption.clear();
    // Qt takes each option with one dash or two, and its value as the next
    // argument; the last one given counts.
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray option(argv[i]);
        if (option.startsWith("--")) option.remove(0, 1);
        if (option == "-platform")
            platformOption = argv[++i];
        else if (option == "-display")
            displayOption = argv[++i];
    }
    previousHandler = qInstallMessageHandler(&PlatformStart::handle);
}

PlatformStart::~PlatformStart() { succeeded(); }

void PlatformStart::succeeded() {
    if (!inCharge_) return;
    inCharge_ = false;
    QList<HeldMessage> messages;
    {
        const std::lock_guard guard(lock);
        // Qt would abort at the first window, with no word of the platform.
        if (QGuiApplication::instance() != nullptr && QGuiApplication::screens().isEmpty()) {
            printHeld();
            end(QStringLiteral("the platform \"%1\" has no screen to show the game on")
                    .arg(QGuiApplication::platformName()));
        }
        qInstallMessageHandler(previousHandler);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
}

void PlatformStart::handle(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    const std::lock_guard guard(lock);
    if (type == QtFatalMsg) endStart(context, message);
    held.append({type, QByteArray(context.category), message});
}

}  // namespace tavrolin

#include "PlatformStart.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex lock;
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;

// Qt's platform plugins say "display" when they cannot reach the server:
// xcb's "could not connect to display", Wayland's "Failed to create
// wl_display". The plugin loader's messages name plugins, not displays.
bool aboutTheDisplay(const HeldMessage& message) {
    return message.category != "qt.qpa.plugin" &&
           message.text.contains(QLatin1String("display"), Qt::CaseInsensitive);
}

QString variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QStringLiteral("%1 is unset").arg(QLatin1String(name))
                           : QStringLiteral("%1 is \"%2\"").arg(QLatin1String(name),
                                                                QString::fromLocal8Bit(value));
}

void printLine(const QString& line) {
    std::fputs(qPrintable(line), stderr);
    std::fputc('\n', stderr);
}

[[noreturn]] void endStart(const QMessageLogContext& fatalContext, const QString& fatalMessage) {
    bool noDisplay = false;
    for (const HeldMessage& message : held) noDisplay = noDisplay || aboutTheDisplay(message);
    if (noDisplay) {
        printLine(QStringLiteral("tavrolin: could not open a display (%1, %2)")
                      .arg(variable("DISPLAY"), variable("WAYLAND_DISPLAY")));
    } else {
        // As Qt would have printed them, in its message pattern.
        for (const HeldMessage& message : held) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            printLine(qFormatLogMessage(message.type, context, message.text));
        }
        printLine(qFormatLogMessage(QtFatalMsg, fatalContext, fatalMessage));
    }
    std::fflush(stderr);
    // Not exit(): the half-built application object must not be torn down.
    std::_Exit(1);
}

}  // namespace

PlatformStart::PlatformStart() {
    const std::lock_guard guard(lock);
    held.clear();
    previousHandler = qInstallMessageHandler(&PlatformStart::handle);
}

PlatformStart::~PlatformStart() { succeeded(); }

void PlatformStart::succeeded() {
    if (!inCharge_) return;
    inCharge_ = false;
    QList<HeldMessage> messages;
    {
        const std::lock_guard guard(lock);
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

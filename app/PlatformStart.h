#pragma once

#include <QtGlobal>

// Watches the application object's connection to the windowing system. Qt
// aborts the program when no platform plugin starts, which a desktop reports
// as a crash; while this object is in charge the program ends with status 1
// instead, with one line saying that no display could be opened when that was
// the cause, or else with Qt's own messages. Qt's other messages from that
// time are held and passed on once the start has succeeded.
class PlatformStart {
public:
    PlatformStart();
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The application object exists: Qt's messages go their usual way again.
    void succeeded();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    bool inCharge_ = true;
};

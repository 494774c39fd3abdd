#pragma once

#include <QtGlobal>

namespace tavrolin {

// Watches the application object's connection to the windowing system. Qt
// aborts the program when no platform plugin starts, or later when the one
// that started has no screen, which a desktop reports as a crash; while this
// object is in charge the program ends with status 1 instead. Its last line
// names what was asked for: the platform and the display, by -platform and
// -display where given, else by QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY. It says that no display could be opened when that was the
// cause; otherwise Qt's own messages come before it. Qt's other messages
// from that time are held and passed on once the start has succeeded.
class PlatformStart {
public:
    // The program's arguments, as Qt reads -platform and -display from them.
    PlatformStart(int argc, char* argv[]);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The application object exists: Qt's messages go their usual way again.
    // Where its platform found no screen to show a window on, the program
    // ends here with status 1.
    void succeeded();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    bool inCharge_ = true;
};

}  // namespace tavrolin

#pragma once

#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

namespace tavrolin {

// weston on its X11 back end in the test's X server, on an output of a given
// size at the server's top-left corner, with a runtime directory of its own:
// the compositor the Wayland end-to-end tests run the game under. Ends with
// the object.
class WestonSession {
public:
    WestonSession() = default;
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;
    ~WestonSession();

    // Starts weston and waits for its socket; a failure is the test's.
    void start(QSize output);
    // The environment of a Wayland client of it: the game on Qt's Wayland
    // platform, its messages logged (WAYLAND_DEBUG).
    QStringList clientEnvironment() const;
    // A file in the runtime directory.
    QString file(const QString& name) const { return runtime_.filePath(name); }
    // weston's own output so far.
    QByteArray output() { return weston_.readAll(); }

private:
    QTemporaryDir runtime_;
    QProcess weston_;
    QStringList environment_;
};

}  // namespace tavrolin

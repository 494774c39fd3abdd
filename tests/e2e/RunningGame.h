#pragma once

#include "Patience.h"
#include "WindowLayout.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrolin {

// The real program, started in the test's X server. Pointer input goes
// through the X server (xdotool's XTEST events) and what the window shows is
// read back from the screen.
class RunningGame {
public:
    // Whether the program's standard error is passed on to the test's, or
    // read by the test, which must then keep reading it while the game runs.
    enum class StandardError { PassedOn, Read };

    // Each entry of the environment is NAME=value, set over the test's own,
    // such as QT_SCALE_FACTOR=2; the arguments go to the program.
    explicit RunningGame(const QStringList& environment = {}, const QStringList& arguments = {},
                         StandardError errors = StandardError::PassedOn);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return windowId_ != 0; }
    unsigned long windowId() const { return windowId_; }
    bool running() const { return program_.state() == QProcess::Running; }
    QString windowName() const;
    // WM_CLASS of the window as it is set: instance and class, each ended by
    // a null byte.
    QByteArray windowClass() const;

    // What the program has written to standard error so far, where it is
    // read; it is passed on to the test's when the game ends.
    QString standardError();
    // Reads standard error until it holds the text, for up to the timeout.
    bool waitForStandardError(const QString& text, int timeoutMs = PatienceMs);
    // The client area on the screen, in screen pixels.
    QRect clientArea() const { return clientArea_; }

    // Window coordinates of a board pixel, and of a cell's centre.
    static QPoint onBoard(int x, int y) { return BoardArea.topLeft() + QPoint(x, y); }
    static QPoint cellCentre(int column, int row);

    // A left-button drag from one window point to another in a few steps.
    void drag(QPoint from, QPoint to);
    void press(QPoint at);
    void moveTo(QPoint at);
    void release();
    void doubleClick(QPoint at);

    // The client area as it is on the screen now.
    QImage shot() const;
    // Takes shots until one satisfies the test, for up to the timeout;
    // returns the last.
    QImage waitFor(const std::function<bool(const QImage&)>& test,
                   int timeoutMs = PatienceMs) const;

    // Asks the window to close, as its close button does, and waits for the
    // program to end. Returns its exit code, or -1 if it did not end normally.
    int closeWindow();

private:
    void readClientArea();
    // xdotool's arguments that put the pointer on a window point.
    QStringList pointerTo(QPoint at) const;
    QString xdotool(const QStringList& arguments) const;

    QProcess program_;
    QString standardError_;
    unsigned long windowId_ = 0;
    QRect clientArea_;
};

}  // namespace tavrolin

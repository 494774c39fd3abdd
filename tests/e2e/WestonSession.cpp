/*
 * Runs weston as a child process in a private runtime directory and builds the environment for its
 * clients, which is complete only once start() has passed its last assertion.
 */
#include "WestonSession.h"

#include "Patience.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace tavrolin {

WestonSession::~WestonSession() {
    if (weston_.state() == QProcess::NotRunning) return;
    weston_.terminate();
    // weston_ is declared after runtime_, so the process object is destroyed before the directory
    // is removed.
    if (!weston_.waitForFinished(5000)) weston_.kill();
}

void WestonSession::start(QSize output) {
    ASSERT_TRUE(runtime_.isValid());
    QFile::setPermissions(runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment_ = QProcess::systemEnvironment();
    environment_ << "XDG_RUNTIME_DIR=" + runtime_.path();
    weston_.setEnvironment(environment_);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.start(QStringLiteral("weston"),
                  {"--backend=x11-backend.so", "--socket=tavrolin", "--no-config", "--idle-time=0",
                   QStringLiteral("--width=%1").arg(output.width()),
                   QStringLiteral("--height=%1").arg(output.height())});
    ASSERT_TRUE(weston_.waitForStarted(PatienceMs));
    // A started process may not have made its socket yet, so the file is polled for.
    QDeadlineTimer deadline(PatienceMs);
    while (!QFile::exists(file("tavrolin")) && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(file("tavrolin"))) << weston_.readAll().toStdString();
    // Added after weston_ took its environment, so these reach the clients and not weston itself.
    environment_ << "WAYLAND_DISPLAY=tavrolin"
                 << "QT_QPA_PLATFORM=wayland"
                 << "WAYLAND_DEBUG=client";
}

QStringList WestonSession::clientEnvironment() const { return environment_; }

}  // namespace tavrolin

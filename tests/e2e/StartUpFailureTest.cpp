/*
 * Starts the real program where it cannot get a window up and checks how it ends: by a normal
 * exit, with status 1 and an explanation on standard error. Each test builds an environment, hands
 * it to one helper that runs the program to its end, and compares the exit and the lines written
 * with what it expects. The first two tests strip the session's display variables, so that only
 * the settings under test decide the outcome; the last keeps the session as it is and names a
 * platform plugin that does not exist.
 */
#include "Patience.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrolin {

namespace {

struct Ending {
    // These defaults stay when the program had to be killed. They match no expected ending, so the
    // caller's checks of exit and status fail too.
    int exitCode = -1;
    bool normalExit = false;
    QStringList lines;  // what it wrote to stderr
};

// Starts the program in the given environment and waits for it to end.
Ending run(const QProcessEnvironment& environment, const QStringList& arguments = {}) {
    QProcess program;
    // This replaces the whole environment instead of adding to it, so a variable removed by the
    // caller is really absent in the program. It has to come before the start.
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVROLIN_PROGRAM), arguments);
    Ending ending;
    // False on a timeout, and also when the program could not be started at all.
    if (!program.waitForFinished(PatienceMs)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return ending;
    }
    ending.exitCode = program.exitCode();
    ending.normalExit = program.exitStatus() == QProcess::NormalExit;
    // Only standard error is split. Skipping empty parts drops the piece after the final newline,
    // so "a\n" counts as one line, not two.
    ending.lines =
        QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return ending;
}

// An X display number no server listens on.
QString unusedDisplay() {
    // The loop ends only by returning: a number is taken when neither its socket nor its lock file
    // exists, so with nothing at 900 the result is ":900".
    for (int number = 900;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

// `runtime` is the session's own directory, private to it, so that Wayland's
// library has no cause to complain and finds no other session's socket.
QProcessEnvironment withoutDisplays(const QString& runtime) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

// The one line names what was asked for: the options where given, else the
// variables, and not a display that was not tried.
TEST(StartUpFailure, WithNoReachableDisplayTheProgramSaysSoInOneLineAndEndsWithStatusOne) {
    struct Case {
        const char* what;
        QStringList set;  // NAME=value
        QStringList arguments;
        QStringList said;
        QStringList notSaid;
    };
    const QString unused = unusedDisplay();
    // The test's own X server is there, which DISPLAY names.
    const QString live = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
    ASSERT_FALSE(live.isEmpty());
    const QString liveDisplay = "DISPLAY is \"" + live + '"';
    // The directory is deleted with this object, so it is declared outside the loop and outlives
    // each run that uses it.
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // In the third case -display overrides DISPLAY, so the line must quote the unused number and
    // leave out the live one; QT_QPA_PLATFORM is still named, as no -platform option replaces it.
    const Case cases[] = {
        {"neither display named", {}, {}, {"DISPLAY is unset", "WAYLAND_DISPLAY is unset"}, {}},
        {"an X display no server listens on",
         {"DISPLAY=" + unused},
         {},
         {"DISPLAY is \"" + unused + '"', "WAYLAND_DISPLAY is unset"},
         {}},
        {"-display naming a server that is not there, DISPLAY a live one",
         {"DISPLAY=" + live, "QT_QPA_PLATFORM=xcb"},
         {"-display", unused},
         {"-display is \"" + unused + '"', "QT_QPA_PLATFORM is \"xcb\""},
         {liveDisplay}},
        {"--platform and --display, as Qt also takes them",
         {"DISPLAY=" + live},
         {"--platform", "xcb", "--display", unused},
         {"-platform is \"xcb\"", "-display is \"" + unused + '"'},
         {liveDisplay, "WAYLAND_DISPLAY"}},
        {"a Wayland display that is not there",
         {"WAYLAND_DISPLAY=no-such-wayland", "QT_QPA_PLATFORM=wayland"},
         {},
         {"QT_QPA_PLATFORM is \"wayland\"", "WAYLAND_DISPLAY is \"no-such-wayland\""},
         {"DISPLAY is unset"}},
        {"Wayland asked for while DISPLAY names a live server",
         {"DISPLAY=" + live, "WAYLAND_DISPLAY=no-such-wayland"},
         {"-platform", "wayland"},
         {"-platform is \"wayland\"", "WAYLAND_DISPLAY is \"no-such-wayland\""},
         {liveDisplay}},
        {"a Wayland session without a compositor",
         {"XDG_SESSION_TYPE=wayland"},
         {},
         {"DISPLAY is unset", "WAYLAND_DISPLAY is unset"},
         {}},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that no case inherits the variables set by the one
        // before.
        QProcessEnvironment environment = withoutDisplays(runtime.path());
        for (const QString& setting : c.set) {
            // Cut at the first '=' only: "DISPLAY=:900" gives DISPLAY and ":900", and a value with
            // a further '=' would stay whole.
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        }
        const Ending ending = run(environment, c.arguments);
        EXPECT_TRUE(ending.normalExit) << c.what << ": it crashed";
        EXPECT_EQ(ending.exitCode, 1) << c.what;
        // Fatal, because front() below needs a line to read; a failure here also ends the
        // remaining cases.
        ASSERT_EQ(ending.lines.size(), 1)
            << c.what << ": " << ending.lines.join('\n').toStdString();
        const QString line = ending.lines.front();
        EXPECT_TRUE(line.startsWith("tavrolin: could not open a display ("))
            << c.what << ": " << line.toStdString();
        for (const QString& part : c.said) {
            EXPECT_TRUE(line.contains(part))
                << c.what << ": no " << part.toStdString() << " in " << line.toStdString();
        }
        for (const QString& part : c.notSaid) {
            EXPECT_FALSE(line.contains(part)) << c.what << ": " << line.toStdString();
        }
    }
}

// A platform that starts without a screen, as the framebuffer's does where
// there is none: Qt would abort at the window.
TEST(StartUpFailure, APlatformWithoutAScreenEndsWithStatusOneAndNamesIt) {
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = withoutDisplays(runtime.path());
    // The path lies in the fresh temporary directory and nothing creates the file, so there is no
    // framebuffer to open.
    const QString platform = "linuxfb:fb=" + runtime.filePath(QStringLiteral("no-framebuffer"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Ending ending = run(environment);
    EXPECT_TRUE(ending.normalExit) << "it crashed";
    EXPECT_EQ(ending.exitCode, 1);
    ASSERT_FALSE(ending.lines.isEmpty());
    // Only the last line is compared, which leaves room for messages before it. It names the
    // platform without what follows the colon, "linuxfb", but quotes the variable in full.
    EXPECT_EQ(ending.lines.back(),
              "tavrolin: the platform \"linuxfb\" has no screen to show the game on "
              "(QT_QPA_PLATFORM is \"" +
                  platform + "\")")
        << ending.lines.join('\n').toStdString();
}

// Here Qt's own messages must come through, with the program's summary as the last line. The
// display must not be blamed, since the plugin lookup fails whatever DISPLAY says.
TEST(StartUpFailure, AnUnknownPlatformEndsWithStatusOneAndQtsMessage) {
    // The test's own X server is there: only the plugin is missing.
    const Ending ending = run(QProcessEnvironment::systemEnvironment(), {"-platform", "nosuch"});
    EXPECT_TRUE(ending.normalExit) << "it crashed";
    EXPECT_EQ(ending.exitCode, 1);
    const QString said = ending.lines.join('\n');
    EXPECT_TRUE(said.contains("Could not find the Qt platform plugin \"nosuch\""))
        << said.toStdString();
    EXPECT_TRUE(said.contains("no Qt platform plugin could be initialized")) << said.toStdString();
    EXPECT_FALSE(said.contains("could not open a display")) << said.toStdString();
    EXPECT_EQ(ending.lines.back(),
              "tavrolin: no platform could be started (-platform is \"nosuch\")")
        << said.toStdString();
}

}  // namespace

}  // namespace tavrolin

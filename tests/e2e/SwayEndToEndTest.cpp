// The real program under sway, on sway's X11 back end in the test's X
// server (in-xvfb, in-sway): xdotool's pointer reaches the game through
// sway, what the game shows is read off the X server's screen, and sway is
// asked for its changes with swaymsg while a block is held.
#include "BoardPicture.h"
#include "Patience.h"
#include "RunningGame.h"
#include "ScreenReading.h"
#include "TextInk.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavrolin {

namespace {

using tavrolin::testing::StartPicture;

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

QImage waitForScreen(const std::function<bool(const QImage&)>& test) {
    return waitForShot(screenShot, test, PatienceMs, 50);
}

void run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    ASSERT_TRUE(tool.waitForFinished(PatienceMs)) << program.toStdString();
    ASSERT_EQ(tool.exitCode(), 0) << program.toStdString() << " "
                                  << arguments.join(' ').toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }
void swaymsg(const QString& command) { run(QStringLiteral("swaymsg"), {command}); }

void pointerTo(QPoint screen) {
    xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
}

// The start layout's cells and markers, read from the form's corner.
bool startLayoutAt(const QImage& image, QPoint form) {
    return coveredCells(image, form) == coveredCells(StartPicture) &&
           markerColours(image, form) == "LYYY";
}

// The window's text in the bitmap face: the instruction's pixels and the
// counter's ink as in the picture of the window at 1x.
bool fieldsAsAtOneToOne(const QImage& image, QPoint form) {
    static const QImage picture =
        QImage(QStringLiteral(TAVROLIN_WINDOW_PICTURE)).convertToFormat(QImage::Format_RGB32);
    const auto ink = [](const QImage& from, QPoint corner) {
        std::vector<QPoint> dark;
        for (const QRect& field : {GoalField, CounterField.adjusted(3, 3, -3, -3)}) {
            const std::vector<QPoint> inField = inkPoints(from, field.translated(corner), corner);
            dark.insert(dark.end(), inField.begin(), inField.end());
        }
        return dark;
    };
    return ink(image, form) == ink(picture, QPoint());
}

// sway asked for a change while a block is held.
struct MidDrag {
    const char* name;
    // %1 stands for the game's process id.
    const char* command;
    // Asked once the button is let go, to come back to 1x; or none.
    const char* after;
};
void PrintTo(const MidDrag& midDrag, std::ostream* out) { *out << midDrag.name; }

class UnderSway : public ::testing::Test {
protected:
    void SetUp() override {
        // Once a window of an earlier run has gone from the screen.
        waitForScreen([](const QImage& image) { return limeMarker(image).isEmpty(); });
        game_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList environment = QProcess::systemEnvironment();
        environment << "QT_QPA_PLATFORM=wayland";
        game_.setEnvironment(environment);
        game_.start(QStringLiteral(TAVROLIN_PROGRAM), {});
        ASSERT_TRUE(game_.waitForStarted(PatienceMs));
        const QImage shown = waitForScreen([](const QImage& image) {
            const std::optional<QPoint> form = formOrigin(image);
            return form && startLayoutAt(image, *form);
        });
        const std::optional<QPoint> shownAt = formOrigin(shown);
        ASSERT_TRUE(shownAt) << "the game's window did not appear";
        form_ = *shownAt;
    }

    void TearDown() override {
        game_.kill();
        game_.waitForFinished(5000);
    }

    // The form's corner once the screen shows a change, sway's answer to a
    // command: nothing while the form does not show.
    std::optional<QPoint> waitForChange(QPoint before) {
        return formOrigin(
            waitForScreen([&](const QImage& image) { return formOrigin(image) != before; }));
    }

    QProcess game_;
    QPoint form_;
};

class UnderSwayMidDrag : public UnderSway, public ::testing::WithParamInterface<MidDrag> {};

// sway takes the pointer from the window (a leave while the button is held)
// and the release, away from the window, never reaches the game: the block
// goes back by the drop rule all the same, without the pointer passing over
// the board again.
TEST_P(UnderSwayMidDrag, TheBlockGoesBackByTheDropRule) {
    const MidDrag& midDrag = GetParam();
    const QPoint from = form_ + RunningGame::cellCentre(0, 2);
    const QPoint leftPart = form_ + RunningGame::onBoard(30, 220);
    pointerTo(from);
    xdotool({"mousedown", "1"});
    pointerTo(from + QPoint(26, 3));
    pointerTo(from + QPoint(52, 6));
    ASSERT_NE(waitForScreen([&](const QImage& image) {
                  return image.pixelColor(leftPart) != ShownOlive;
              }).pixelColor(leftPart),
              ShownOlive)
        << "the block did not follow the pointer";

    swaymsg(QString::fromLatin1(midDrag.command).arg(game_.processId()));
    std::optional<QPoint> form = waitForChange(form_);
    // Let go away from the window, in the output's far corner.
    pointerTo(QPoint(1020, 764));
    xdotool({"mouseup", "1"});
    if (midDrag.after != nullptr) {
        swaymsg(midDrag.after);
        form = formOrigin(
            waitForScreen([](const QImage& image) { return formOrigin(image).has_value(); }));
    }
    ASSERT_TRUE(form) << "sway did not answer " << midDrag.command;
    const auto resting = [](const QImage& image) {
        const std::optional<QPoint> at = formOrigin(image);
        return at && startLayoutAt(image, *at);
    };
    EXPECT_TRUE(resting(waitForScreen(resting))) << "the block stays where it was let go";
    EXPECT_EQ(game_.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnderSwayMidDrag,
    ::testing::Values(MidDrag{"FloatingToggle", "[pid=%1] floating toggle", nullptr},
                      MidDrag{"OutputScale", "output * scale 1.5", "output * scale 1"}),
    [](const ::testing::TestParamInfo<MidDrag>& each) { return std::string(each.param.name); });

// At 1.5 the text is in a scalable face; back at 1x, in the bitmap face
// again, every field of it, also after a drag at 1.5 and with no drag since.
TEST_F(UnderSway, AfterAScaleRoundTripWithADragTheFieldsAreInTheBitmapFace) {
    // The game's 1x face comes from fonts-wine.
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))) {
        GTEST_SKIP() << "the bitmap face (fonts-wine) is not installed: at 1x the fields are "
                        "in the scalable face too, and no face change shows";
    }
    ASSERT_TRUE(fieldsAsAtOneToOne(screenShot(), form_)) << "the fields differ at the start";
    swaymsg(QStringLiteral("output * scale 1.5"));
    // At 1.5 the marker is half as large again.
    const QImage scaled = waitForScreen([](const QImage& image) {
        return limeMarker(image).width() > UpperLeftMarker.width() * 5 / 4;
    });
    const QRect marker = limeMarker(scaled);
    ASSERT_GT(marker.width(), UpperLeftMarker.width() * 5 / 4) << "sway did not scale the output";
    // A drag that goes nowhere: a short way right, where the next block
    // stands, and back by the drop rule.
    const QPointF corner = QPointF(marker.center()) - QPointF(UpperLeftMarker.center()) * 1.5;
    const QPoint from = (corner + QPointF(RunningGame::cellCentre(0, 2)) * 1.5).toPoint();
    pointerTo(from);
    xdotool({"mousedown", "1"});
    pointerTo(from + QPoint(20, 0));
    pointerTo(from + QPoint(40, 0));
    xdotool({"mouseup", "1"});
    // The pointer out of the window before the scale changes back.
    pointerTo(QPoint(2, 2));
    swaymsg(QStringLiteral("output * scale 1"));
    const QImage back = waitForScreen([](const QImage& image) {
        const std::optional<QPoint> form = formOrigin(image);
        return form && fieldsAsAtOneToOne(image, *form);
    });
    const std::optional<QPoint> form = formOrigin(back);
    ASSERT_TRUE(form) << "the window did not come back to 1x";
    EXPECT_TRUE(fieldsAsAtOneToOne(back, *form)) << "the fields are not in the bitmap face";
    EXPECT_TRUE(startLayoutAt(back, *form));
}

}  // namespace

}  // namespace tavrolin

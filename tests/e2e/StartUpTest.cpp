#include "RunningGame.h"

#include <gtest/gtest.h>

namespace tavrolin {

namespace {

// The class part of WM_CLASS is the application id, which the desktop entry
// names; the instance part is Qt's: the program's name, or what -name gives.
TEST(StartUp, TheWindowClassIsQtsInstanceAndTheApplicationId) {
    struct Case {
        QStringList arguments;
        QByteArray instance;
    };
    const Case cases[] = {
        {{}, "tavrolin"},
        {{"-name", "slider"}, "slider"},
    };
    for (const Case& c : cases) {
        RunningGame game{{}, c.arguments};
        ASSERT_TRUE(game.started()) << c.instance.constData();
        EXPECT_EQ(game.windowClass(),
                  c.instance + '\0' + QByteArrayLiteral("io.github.tavrolin.Tavrolin") + '\0');
        EXPECT_EQ(game.closeWindow(), 0);
    }
}

// Qt's messages are held while the application object is built, in case it
// fails; once it stands they reach standard error, and so does whatever Qt
// says while the game runs. Qt's input categories speak of the pointing
// devices as the connection to the X server is made, while the application
// object is built, and of every pointer event.
TEST(StartUp, QtsMessagesReachStandardErrorOnceTheStartSucceededAndWhileTheGameRuns) {
    RunningGame game{{"QT_LOGGING_RULES=qt.qpa.input.devices=true;qt.qpa.input.events=true"},
                     {},
                     RunningGame::StandardError::Read};
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(game.waitForStandardError("qt.qpa.input.devices: "))
        << game.standardError().toStdString();
    EXPECT_FALSE(game.standardError().contains("qt.qpa.input.events"))
        << "the pointer has not yet moved";

    game.moveTo(RunningGame::cellCentre(2, 2));
    game.moveTo(RunningGame::cellCentre(3, 2));
    EXPECT_TRUE(game.waitForStandardError("qt.qpa.input.events: "))
        << game.standardError().toStdString();
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace

}  // namespace tavrolin

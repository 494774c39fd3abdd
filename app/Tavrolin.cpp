#include "GameAccessibility.h"
#include "GameWindow.h"
#include "PlatformStart.h"
#include "TavrolinApplication.h"
#include "WindowLayout.h"
#include "WindowPlacement.h"

#include <QWidget>

int main(int argc, char* argv[]) {
    PlatformStart start(argc, argv);
    TavrolinApplication application(argc, argv);
    start.succeeded();
    // After the application object, before the window: see installGameAccessibility.
    installGameAccessibility();
    GameWindow game(application);
    WindowPlacement::place(game.window(), WindowPlace);
    game.window().show();
    return application.exec();
}

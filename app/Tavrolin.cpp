#include "GameAccessibility.h"
#include "GameWindow.h"
#include "PlatformStart.h"
#include "TavrolinApplication.h"
#include "WindowLayout.h"
#include "WindowPlacement.h"

#include <QWidget>

int main(int argc, char* argv[]) {
    tavrolin::PlatformStart start(argc, argv);
    tavrolin::TavrolinApplication application(argc, argv);
    start.succeeded();
    // After the application object, before the window: see installGameAccessibility.
    tavrolin::installGameAccessibility();
    tavrolin::GameWindow game(application);
    tavrolin::WindowPlacement::place(game.window(), tavrolin::WindowPlace);
    game.window().show();
    return application.exec();
}

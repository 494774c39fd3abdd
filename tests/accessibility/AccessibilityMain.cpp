#include "GameAccessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

// An application object on Qt's offscreen platform, with the game's
// accessibility installed before any window, as the program's entry installs it.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    tavrolin::installGameAccessibility();
    return RUN_ALL_TESTS();
}

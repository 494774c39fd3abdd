#include <QGuiApplication>

#include <gtest/gtest.h>

// The tests read the screen through Qt's X11 platform, as the game draws on it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

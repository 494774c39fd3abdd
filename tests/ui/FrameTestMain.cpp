#include <QApplication>

#include <gtest/gtest.h>

// A plain application object on Qt's offscreen platform, with a screen wider
// than the window and one smaller than it.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FRAME_SCREENS);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

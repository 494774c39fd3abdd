#include <QApplication>

#include <gtest/gtest.h>

// A plain application object on Qt's offscreen platform: the window needs
// nothing of the game's own application object.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

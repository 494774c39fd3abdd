#include "TavrolinApplication.h"

#include <gtest/gtest.h>

// The real application object on Qt's offscreen platform, with a screen
// wider than the window and one smaller than it.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FRAME_SCREENS);
    ::testing::InitGoogleTest(&argc, argv);
    TavrolinApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

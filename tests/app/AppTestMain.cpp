#include "TavrolinApplication.h"

#include <gtest/gtest.h>

// The real application object on Qt's offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    tavrolin::TavrolinApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

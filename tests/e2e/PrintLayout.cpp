// The window's sizes for the test scripts, from the window's own layout: one
// "name WIDTHxHEIGHT" line each.
#include "WindowLayout.h"

#include <cstdio>

int main() {
    std::printf("window %dx%d\n", tavrolin::WindowSize.width(), tavrolin::WindowSize.height());
    const QSize framed = tavrolin::framedSize(tavrolin::WindowSize);
    std::printf("framed %dx%d\n", framed.width(), framed.height());
    return 0;
}

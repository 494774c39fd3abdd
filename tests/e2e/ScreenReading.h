#pragma once

#include "WindowLayout.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QThread>

#include <functional>

// What the end-to-end tests read off the screen: the game's colours, the
// counter's place in the window, and a wait for a shot that shows something.

inline const QColor Olive(128, 128, 0);
inline const QColor Lime(0, 255, 0);
inline const QColor Yellow(255, 255, 0);
inline constexpr QRect CounterArea = CounterField;

// Takes shots until one satisfies the test, for up to the timeout; returns
// the last.
inline QImage waitForShot(const std::function<QImage()>& take,
                          const std::function<bool(const QImage&)>& test, int timeoutMs,
                          unsigned long pollMs) {
    QDeadlineTimer deadline(timeoutMs);
    QImage image = take();
    while (!test(image) && !deadline.hasExpired()) {
        QThread::msleep(pollMs);
        image = take();
    }
    return image;
}

#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrolin {

// A way the desktop takes the pointer from a drag in progress, done to the
// game's top-level window: the form alone, or the frame about it.
struct PointerLoss {
    const char* what;
    void (*take)(QWidget& window);
};

// The losses that end a drag whichever window the form is in. Each test
// lists them with those of its own window, in an order in which the window
// is active where a loss needs it to be.
inline void openModalWindow(QWidget& window) {
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
}
inline void hideWindow(QWidget& window) { window.hide(); }
inline void activateAnotherWindow(QWidget& window) {
    ASSERT_TRUE(window.isActiveWindow());
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
}

inline const PointerLoss ModalWindowOpens{"a modal window opens", openModalWindow};
inline const PointerLoss WindowIsHidden{"the window is hidden", hideWindow};
inline const PointerLoss AnotherWindowTakesTheFocus{"another window takes the focus",
                                                    activateAnotherWindow};

}  // namespace tavrolin

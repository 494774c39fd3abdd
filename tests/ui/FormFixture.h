#pragma once

#include "BoardPanel.h"
#include "BoardPicture.h"
#include "CircleShape.h"
#include "Tavrolin_frm.h"
#include "WindowLayout.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QPoint>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace tavrolin {

// A shown game window, driven through its QWindow as the windowing system
// would: presses, moves and releases go through Qt's pointer grab and
// double-click detection.
class FormFixture : public ::testing::Test {
public:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A point given in board pixels, as window coordinates.
    static QPoint onBoard(int x, int y) { return BoardArea.topLeft() + QPoint(x, y); }
    static QPoint onBoard(Point p) { return onBoard(p.x, p.y); }
    // The centre of a cell.
    static QPoint cell(int column, int row) {
        return onBoard(columnLeft(column) + 40, rowTop(row) + 40);
    }

    QWindow* window() { return form.windowHandle(); }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(window(), button, {}, at);
    }
    void moveTo(QPoint at) { QTest::mouseMove(window(), at); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, {}, at);
    }
    // A whole drag in a few steps, as a hand would make it.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        press(from, button);
        moveTo(from + (to - from) / 3);
        moveTo(from + (to - from) * 2 / 3);
        moveTo(to);
        release(to, button);
    }

    std::string picture() const { return tavrolin::testing::pictureOf(form.board()); }
    Point placeOf(BlockId id) const {
        const Block& block = form.board().block(id);
        return {block.left, block.top};
    }

    TForm1 form;
};

}  // namespace tavrolin

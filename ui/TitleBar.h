#pragma once

#include "WindowLayout.h"

#include <QRect>
#include <QWidget>

// The title bar the game draws itself where the compositor leaves it to the
// program: the icon, which opens the window's menu, the caption, and the two
// buttons the window offers, minimize and close. There is no maximize, as the
// window's size is fixed. A press elsewhere on the bar moves the window.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = TitleBarHeight;

    explicit TitleBar(QWidget* window);

    // Where the buttons lie, in the bar's pixels.
    QRect minimizeButton() const;
    QRect closeButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Button { None, Minimize, Close };
    QRect iconArea() const;
    Button buttonAt(QPoint point) const;

    QWidget* window_;
    Button pressed_ = Button::None;
};

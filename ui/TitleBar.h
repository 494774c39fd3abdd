#pragma once

#include "WindowLayout.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace tavrolin {

class TitleButton;

// The title bar the game draws itself where the compositor leaves it to the
// program: the icon, which opens the window's menu, the caption, and the two
// buttons the window offers, minimize and then close, together at the right
// end as the desktop's bars have them. There is no maximize, as the window's
// size is fixed, and a double-click on the bar changes nothing. A press
// elsewhere on the bar moves the window. The bar reads lighter, its caption
// and buttons fainter, while the window is inactive.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = TitleBarHeight;

    explicit TitleBar(QWidget* window);

    TitleButton* minimizeButton() const { return minimize_; }
    TitleButton* closeButton() const { return close_; }
    // Where the icon lies, in the bar's pixels; a press on it opens the menu.
    QRect iconArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openMenu();

    QWidget* window_;
    TitleButton* minimize_;
    TitleButton* close_;
    // A move the bar makes itself, where the platform cannot move a window
    // for it: where the press was and where the window then stood.
    bool moving_ = false;
    QPoint pressedAt_;
    QPoint windowAt_;
};

}  // namespace tavrolin

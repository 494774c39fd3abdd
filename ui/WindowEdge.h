#pragma once

#include <QWidget>

namespace tavrolin {

// The line around the window where the program draws its own title bar, as
// the desktop's windows have one: it keeps the window's edge in sight over a
// light background. Drawn above the form's outermost pixels, which are plain
// window colour; the pointer passes through it. Darker while the window is
// active.
class WindowEdge : public QWidget {
    Q_OBJECT

public:
    explicit WindowEdge(QWidget* window);

    static QColor colour(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tavrolin

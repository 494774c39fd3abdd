#pragma once

#include <QColor>
#include <QWidget>

namespace tavrolin {

// A goal marker: a circle filling the largest centred square of the control,
// in its brush colour with a one-pixel black outline.
class CircleShape : public QWidget {
    Q_OBJECT

public:
    CircleShape(QColor brush, QWidget* parent);

    QColor brush() const { return brush_; }
    void setBrush(QColor brush);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_;
};

}  // namespace tavrolin

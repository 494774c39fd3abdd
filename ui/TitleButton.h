#pragma once

#include "WindowLayout.h"

#include <QAbstractButton>

namespace tavrolin {

// One button of the game's own title bar, drawn as the desktop's bars draw
// theirs: a glyph, with a round shade under the pointer and a darker one
// while pressed. It acts when pressed and released on it, as any button does,
// and reads to assistive technology as a push button with its name.
class TitleButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Glyph { Minimize, Close };
    static constexpr int Side = TitleButtonSide;

    TitleButton(Glyph glyph, const QString& name, QWidget* bar);

    QSize sizeHint() const override { return QSize(Side, Side); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph glyph_;
};

}  // namespace tavrolin

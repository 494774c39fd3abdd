#pragma once

#include "Board.h"
#include "Drag.h"

#include <QWidget>

class BoardPanel;
class CircleShape;
class QLineEdit;
class QPlainTextEdit;

// The game's one window. It shows the board and forwards the player's
// pointer events to the drag and a double-click on the move counter to the
// reset; every rule lives in the board.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    const tavrolin::Board& board() const { return board_; }
    const tavrolin::Drag& drag() const { return drag_; }

    // Ends a drag in progress through the release steps, as when the pointer
    // is taken away from it. Does nothing when no drag is in progress.
    void cancelDrag();

    // The marker widget of a corner.
    CircleShape* markerFor(tavrolin::Corner corner) const;

    // The nine blocks are the board's own and are drawn by Panel1; the other
    // controls are widgets.
    BoardPanel* Panel1;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    CircleShape* UpperLeft_UIShape;
    CircleShape* UpperRight_UIShape;
    CircleShape* LowerLeft_UIShape;
    CircleShape* LowerRight_UIShape;
    QLineEdit* NOM_UIEdit;

    // Pointer handlers shared by all nine blocks. Screen positions are global
    // pixels.
    void Large_UIShapeMouseDown(tavrolin::BlockId block, Qt::MouseButton button, QPoint screen);
    void Large_UIShapeMouseMove(Qt::MouseButtons held, QPoint screen);
    void Large_UIShapeMouseUp();
    // The reset, bound to a double-click on the move counter.
    void NOM_UIEditDblClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showMarkersAndCount();
    void useScreenFont();

    tavrolin::Board board_;
    tavrolin::Drag drag_{board_};
    Qt::MouseButton dragButton_ = Qt::NoButton;
};

#pragma once

#include "Board.h"
#include "Drag.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QScreen;
class QWindow;

namespace tavrolin {

class BoardPanel;
class CircleShape;

// The game's one window. It shows the board and forwards the player's
// pointer events to the drag and a double-click on the move counter to the
// reset; every rule lives in the board.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // What a handler did with the player's intent.
    enum class Intent { PickUp, Move, Drop, Reset };

    const Board& board() const { return board_; }
    const Drag& drag() const { return drag_; }

    // Ends a drag in progress through the release steps, as when the pointer
    // is taken away from it. Does nothing when no drag is in progress.
    void cancelDrag();

    // The marker widget of a corner.
    CircleShape* markerFor(Corner corner) const;

    // The nine blocks are the board's own and are drawn by Panel1; the other
    // controls are widgets.
    BoardPanel* Panel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    CircleShape* UpperLeft_UIShape = nullptr;
    CircleShape* UpperRight_UIShape = nullptr;
    CircleShape* LowerLeft_UIShape = nullptr;
    CircleShape* LowerRight_UIShape = nullptr;
    QLineEdit* NOM_UIEdit = nullptr;

    // Pointer handlers shared by all nine blocks. Screen positions are global
    // pixels.
    void Large_UIShapeMouseDown(BlockId block, Qt::MouseButton button, QPoint screen);
    void Large_UIShapeMouseMove(Qt::MouseButtons held, QPoint screen);
    void Large_UIShapeMouseUp();
    // The reset, bound to a double-click on the move counter.
    void NOM_UIEditDblClick();

signals:
    // At the end of each handler that changed the board or the drag, once the
    // window shows the change. Nothing is emitted while it is being built.
    void handled(TForm1::Intent intent);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showMarkersAndCount();
    void useScreenFont();
    // The form watches the events of its top-level window, itself or a frame
    // around it, whichever it is now.
    void watchWindow();
    void windowEvent(QEvent::Type type);
    void followScreen();
    void watchScreen(QScreen* screen);

    Board board_;
    Drag drag_{board_};
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPointer<QWidget> watchedWindow_ = this;
    QPointer<QWindow> screenWindow_;
    QPointer<QScreen> screen_;
    // The pixel ratio the face was chosen for.
    qreal fontRatio_ = 0;
};

}  // namespace tavrolin

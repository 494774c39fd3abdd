#include "Tavrolin_frm.h"

#include "BoardPanel.h"
#include "CircleShape.h"
#include "GameFont.h"
#include "QtColour.h"
#include "QtDifferences.h"
#include "WindowLayout.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace tavrolin {

namespace {

QString diagnostics(int position, int pressCursor, int cursor) {
    return QStringLiteral("%1  %2  %3").arg(position).arg(pressCursor).arg(cursor);
}

// Fills a text control with the window's button-face colour.
void useButtonFace(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    control->setPalette(palette);
}

QPlainTextEdit* makeMemo(const QString& text, QWidget* parent) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setReadOnly(true);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->document()->setDocumentMargin(0);
    return memo;
}

QLineEdit* makeEdit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    // A bordered edit is one line of its font plus its border, whatever was laid out.
    edit->setFixedHeight(CounterField.height());
    return edit;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Slide the blocks :)"));
    // System menu and minimize; no maximize, and the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(WindowSize);
    move(WindowPlace);
    useScreenFont();
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    createControls();
}

void TForm1::createControls() {
    // Created in this order, so each is drawn over the ones before it. The
    // markers' colours and the counter's text come from the board, below.
    UpperLeft_UIShape = new CircleShape(QColor(), this);
    UpperLeft_UIShape->setGeometry(UpperLeftMarker);
    UpperRight_UIShape = new CircleShape(QColor(), this);
    UpperRight_UIShape->setGeometry(UpperRightMarker);
    LowerLeft_UIShape = new CircleShape(QColor(), this);
    LowerLeft_UIShape->setGeometry(LowerLeftMarker);
    LowerRight_UIShape = new CircleShape(QColor(), this);
    LowerRight_UIShape->setGeometry(LowerRightMarker);

    Panel1 = new BoardPanel(board_, this);
    Panel1->setGeometry(BoardArea);
    connect(Panel1, &BoardPanel::blockPressed, this, &TForm1::Large_UIShapeMouseDown);
    connect(Panel1, &BoardPanel::pointerMoved, this, &TForm1::Large_UIShapeMouseMove);
    connect(Panel1, &BoardPanel::pointerReleased, this, &TForm1::Large_UIShapeMouseUp);

    Memo1 = makeMemo(goalText(), this);
    Memo1->setFrameShape(QFrame::NoFrame);
    useButtonFace(Memo1);
    Memo1->setGeometry(GoalField);

    Memo2 = makeMemo(QStringLiteral("Cells: 80 x 80 pixels\n"
                                    "Gaps between cells: 8 pixels\n"
                                    "Margin to the board's edge: 8 pixels\n"
                                    "Two cells with their gap: 168 pixels"),
                     this);
    Memo2->setGeometry(NotesField);
    Memo2->hide();

    Edit1 = makeEdit(QStringLiteral("Edit1"), this);
    Edit1->setGeometry(Edit1Field);
    Edit1->hide();
    Edit2 = makeEdit(QStringLiteral("Edit2"), this);
    Edit2->setGeometry(Edit2Field);
    Edit2->hide();

    NOM_UIEdit = makeEdit(QString(), this);
    NOM_UIEdit->setReadOnly(true);
    useButtonFace(NOM_UIEdit);
    NOM_UIEdit->setGeometry(CounterField);
    NOM_UIEdit->installEventFilter(this);

    setTabOrder(Memo1, Memo2);
    setTabOrder(Memo2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, NOM_UIEdit);
    Memo1->setFocus();
    showMarkersAndCount();
}

void TForm1::Large_UIShapeMouseDown(BlockId block, Qt::MouseButton button, QPoint screen) {
    if (!drag_.press(block, {screen.x(), screen.y()})) return;
    dragButton_ = button;
    // Brought to the front: drawn over its neighbours from now on.
    Panel1->update(BoardPanel::areaOf(board_.block(block)));
    emit handled(Intent::PickUp);
}

void TForm1::Large_UIShapeMouseMove(Qt::MouseButtons held, QPoint screen) {
    if (!drag_.Dragging()) return;
    if (!held.testFlag(dragButton_)) {
        // The release went elsewhere: the drag has lost its button.
        cancelDrag();
        return;
    }
    const auto before = drag_.move({screen.x(), screen.y()});
    const Block& block = board_.block(*drag_.DraggedBlock());
    // At once, so the block never lags the pointer.
    Panel1->repaint(QRegion(BoardPanel::areaOf(*before)) + BoardPanel::areaOf(block));
    Edit1->setText(diagnostics(block.top, drag_.PressCursorY(), screen.y()));
    Edit2->setText(diagnostics(block.left, drag_.PressCursorX(), screen.x()));
    emit handled(Intent::Move);
}

void TForm1::Large_UIShapeMouseUp() {
    if (!drag_.Dragging()) return;
    const BlockId dropped = *drag_.DraggedBlock();
    const QRect freeArea = BoardPanel::areaOf(board_.block(dropped));
    drag_.release();
    dragButton_ = Qt::NoButton;
    Panel1->update(QRegion(freeArea) + BoardPanel::areaOf(board_.block(dropped)));
    showMarkersAndCount();
    emit handled(Intent::Drop);
}

void TForm1::cancelDrag() { Large_UIShapeMouseUp(); }

void TForm1::useScreenFont() {
    fontRatio_ = devicePixelRatioF();
    // Qt passes a font equal to the current one over without a redraw.
    setFont(gameFont(fontRatio_));
}

void TForm1::NOM_UIEditDblClick() {
    // A drag in progress ends by the drop rule before the reset.
    drag_.resetBoard();
    dragButton_ = Qt::NoButton;
    Panel1->update();
    showMarkersAndCount();
    emit handled(Intent::Reset);
}

CircleShape* TForm1::markerFor(Corner corner) const {
    switch (corner) {
        case Corner::UpperLeft: return UpperLeft_UIShape;
        case Corner::UpperRight: return UpperRight_UIShape;
        case Corner::LowerLeft: return LowerLeft_UIShape;
        case Corner::LowerRight: return LowerRight_UIShape;
    }
    return nullptr;
}

void TForm1::showMarkersAndCount() {
    for (Corner corner : AllCorners) {
        markerFor(corner)->setBrush(toQColor(board_.marker(corner).colour));
    }
    NOM_UIEdit->setText(QString::number(board_.MoveCount()));
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) watchWindow();
    // Whatever made the window paint, the fields are drawn in the face of
    // the ratio it paints at: a paint that is already under way draws them
    // once more in the new face.
    if (event->type() == QEvent::Paint && devicePixelRatioF() != fontRatio_) useScreenFont();
    if (window() == this) windowEvent(event->type());
    return QWidget::event(event);
}

void TForm1::watchWindow() {
    QWidget* top = window();
    if (top == watchedWindow_) return;
    if (watchedWindow_ && watchedWindow_ != this) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    if (top != this) top->installEventFilter(this);
}

void TForm1::windowEvent(QEvent::Type type) {
    switch (type) {
        // The pointer is taken from a drag: a modal window opens over this
        // one, the window is hidden or loses activation, the window manager
        // maximizes it or makes it fullscreen. While a button is held the
        // pointer stays with the window it was pressed on, so a leave means
        // the desktop took it away and the release will go elsewhere (a
        // Wayland compositor moving or rescaling the window mid-drag).
        case QEvent::WindowBlocked:
        case QEvent::WindowStateChange:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
        case QEvent::Leave: cancelDrag(); break;
        case QEvent::Show: followScreen(); break;
        // Qt repaints a window that changed screens before the signal
        // reaches the form: the face must be the new screen's already.
        case QEvent::UpdateRequest:
            if (devicePixelRatioF() != fontRatio_) useScreenFont();
            break;
#if TAVROLIN_QT_PIXEL_RATIO_EVENT
        case QEvent::DevicePixelRatioChange: useScreenFont(); break;
#endif
        default: break;
    }
}

void TForm1::followScreen() {
    // The window's QWindow exists once it is shown.
    QWindow* shown = window()->windowHandle();
    if (shown == nullptr || shown == screenWindow_) return;
    if (screenWindow_) disconnect(screenWindow_, &QWindow::screenChanged, this, nullptr);
    screenWindow_ = shown;
    // On a screen of another density the text needs another face.
    connect(shown, &QWindow::screenChanged, this, &TForm1::useScreenFont);
    connect(shown, &QWindow::screenChanged, this, &TForm1::watchScreen);
    watchScreen(shown->screen());
    useScreenFont();
}

void TForm1::watchScreen(QScreen* screen) {
    if (screen_) disconnect(screen_, &QScreen::geometryChanged, this, nullptr);
    screen_ = screen;
    if (screen == nullptr) return;
    // A screen given another scale has another size in window pixels. Qt
    // may leave the window as it was drawn at the old scale: painted
    // afresh, the window takes the face of the new one.
    connect(screen, &QScreen::geometryChanged, this, [this] { window()->update(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The counter's double-click is the left button's, as on any control.
    if (watched == NOM_UIEdit && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        NOM_UIEditDblClick();
    }
    if (watched == watchedWindow_ && watched != this) windowEvent(event->type());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavrolin

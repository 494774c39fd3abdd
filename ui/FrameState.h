#pragma once

#include <QSize>
#include <Qt>

namespace tavrolin {

// What the game's window does with what the compositor configures: its size
// and its states, taken as a whole, whichever of the two Qt reports first.
// The frame tells it every new size and every change of state as they come,
// then, once nothing more of the compositor's answer is on its way, asks what
// to do (settle).
//
// Maximized or fullscreen, the window takes the size it is given exactly,
// smaller than its own too. In any other state it keeps its own size, which
// xdg-shell leaves to the window. One answer allows no size at all: where a
// compositor drops maximized while fullscreen holds and sends no new size
// with it, the size may be the empty one weston 10 then bounds the window
// by, and nothing the window draws would be accepted. There the window draws
// nothing, leaves fullscreen and asks for it again, which brings a size of
// the compositor's own choosing; a compositor that kept the fullscreen size
// ends up just as fullscreen.
class FrameState {
public:
    explicit FrameState(QSize own) : own_(own), size_(own) {}

    void resized(QSize size);
    void stateChanged(Qt::WindowStates states);

    struct Outcome {
        // The size to turn the window to; invalid where it keeps the one
        // it was given.
        QSize size;
        // Whether the window may draw.
        bool paint = true;
        // The states to ask the compositor for, where asking is due.
        bool ask = false;
        Qt::WindowStates asked;

        bool operator==(const Outcome&) const = default;
    };
    Outcome settle();
    // Whether the window may draw on what has arrived so far: it stops at
    // once, before Qt draws, where the settle could find no size allowed.
    bool paints() const;

    QSize own() const { return own_; }
    void setOwn(QSize own) { own_ = own; }

private:
    static Qt::WindowStates sized(Qt::WindowStates states);
    bool noSizeAllowed() const;

    QSize own_;
    QSize size_;
    Qt::WindowStates states_;
    // At the last settle.
    Qt::WindowStates settledStates_;
    bool resizedSinceSettle_ = false;
    // Out of fullscreen only to come back to it with a size.
    bool returnToFullscreen_ = false;
};

}  // namespace tavrolin

#pragma once

#include "FrameState.h"

#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

class TForm1;
class TitleBar;
class WindowEdge;

// The game's window where the program draws its own title bar: on Wayland,
// where weston and GNOME's mutter leave it to the program and Qt's own title
// bar always offers maximize. The frame holds the bar and, below it, the
// form, which keeps its 440 x 498 and every control at its place. A size the
// compositor configures for a maximized or fullscreen window the frame takes
// exactly, the rest filled with the window's colour, or the form clipped
// where the size is smaller; in any other state it keeps its own size
// (FrameState decides, from the whole of what the compositor sent).
// The title bar and the window's edge are hidden while the compositor holds
// the window fullscreen, the form then at the top.
class TitledFrame : public QWidget {
    Q_OBJECT

public:
    // The frame owns the form it frames.
    explicit TitledFrame(std::unique_ptr<TForm1> form);

    TForm1& form() const { return form_; }

    // The frame's size in the normal state: the bar above the form.
    QSize normalSize() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Once the events of one configure are in: does what the state says.
    void settleLater();
    void pauseUnlessPainting();
    void settle();
    void showBarFor(Qt::WindowStates states);

    TForm1& form_;
    TitleBar* bar_;
    WindowEdge* edge_;
    FrameState state_;
    bool settling_ = false;
    // A pause in drawing ends with the state that caused it, or after this.
    QTimer pause_;
};

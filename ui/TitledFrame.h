#pragma once

#include "FrameState.h"

#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace tavrolin {

class TForm1;
class TitleBar;
class WindowEdge;

// The game's window on Wayland. Where the compositor leaves title bars to the
// program (weston, GNOME's mutter), and Qt's own title bar would offer
// maximize, the frame draws the game's own bar above the form; where the
// compositor draws its own, the frame is the form alone. Qt draws no bar on
// it either way. The form keeps its
// 440 x 498 and every control at its place. A size the
// compositor configures for a maximized or fullscreen window the frame takes
// exactly, the rest filled with the window's colour, or the form clipped
// where the size is smaller; in any other state it keeps its own size
// (FrameState decides, from the whole of what the compositor sent).
// The title bar and the window's edge are hidden while the compositor holds
// the window fullscreen, the form then at the top.
class TitledFrame : public QWidget {
    Q_OBJECT

public:
    // The frame owns the form it frames; ownTitleBar: the game draws the
    // title bar, not the compositor.
    explicit TitledFrame(std::unique_ptr<TForm1> form, bool ownTitleBar = true);

    TForm1& form() const { return form_; }

    // The frame's size in the normal state: the form, with the game's bar
    // above it where the game draws one.
    QSize normalSize() const;
    bool ownTitleBar() const { return ownTitleBar_; }
    // The compositor's answer may change: the bar shows or goes, and the
    // frame's own size with it.
    void setOwnTitleBar(bool own);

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
    bool ownTitleBar_;
    TitleBar* bar_;
    WindowEdge* edge_;
    FrameState state_;
    bool settling_ = false;
    // A pause in drawing ends with the state that caused it, or after this.
    QTimer pause_;
};

}  // namespace tavrolin

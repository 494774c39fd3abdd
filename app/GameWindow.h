#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace tavrolin {

class CompositorTitleBars;
class WaylandToplevel;
class TForm1;
class TavrolinApplication;

// The game's window as the program shows it: on X11 the form, on Wayland the
// frame that owns the form, which takes what the compositor configures and
// draws the game's own title bar where the compositor draws none. The one
// window is owned here; the form goes with it.
class GameWindow {
public:
    explicit GameWindow(TavrolinApplication& application);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // On Wayland the window is the frame.
    static bool onWayland();

    // A handler that fails mid-drag must not leave the block off the grid:
    // the application's failure ends the form's drag.
    static void endDragOnFailure(TavrolinApplication& application, TForm1& form);

    TForm1& form() const { return *form_; }
    // The top-level window: the form or its frame.
    QWidget& window() const { return *window_; }

private:
    // On Wayland, the compositor's title bar and what the game tells the
    // compositor of the window.
    std::unique_ptr<CompositorTitleBars> titleBars_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<WaylandToplevel> toplevel_;
    TForm1* form_ = nullptr;
};

}  // namespace tavrolin

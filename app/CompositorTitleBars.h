#pragma once

#include <QObject>

#include <cstdint>

class QWindow;
struct wl_display;
struct wl_proxy;

namespace tavrolin {

// Whether the Wayland compositor draws the title bar of the game's window:
// asked through xdg-decoration, on Qt's own connection, for the window's
// toplevel, and answered by the compositor when it configures the window, and
// again whenever it changes its mind (sway's `border` commands). Qt asks
// nothing itself: the window is frameless to Qt, which would otherwise draw
// a bar of its own, with maximize, on a client-side answer. Where the
// compositor offers no decoration manager (weston, GNOME's mutter) or
// answers client-side mode, the game draws its own bar.
class CompositorTitleBars : public QObject {
    Q_OBJECT

public:
    // Looks for the decoration manager among the compositor's globals, with a
    // round trip of its own on Qt's connection, made after Qt's.
    explicit CompositorTitleBars(QObject* parent);
    ~CompositorTitleBars() override;

    // Whether the compositor offers to draw title bars at all.
    bool offered() const { return manager_ != nullptr; }

    // Asks for the compositor's bar on Qt's toplevel of the window, before
    // its first frame; once per toplevel.
    void decorate(void* toplevel);
    // Before Qt ends the toplevel: its decoration goes first.
    void forget();

signals:
    // The compositor's answer, true where it draws the bar.
    void answered(bool compositorDraws);

private:
    static void configured(void* data, wl_proxy* decoration, std::uint32_t mode);

    wl_proxy* manager_ = nullptr;
    wl_proxy* decoration_ = nullptr;
    void* toplevel_ = nullptr;
};

}  // namespace tavrolin

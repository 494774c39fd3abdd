// What the frame does with each configure a compositor sends, fed to it as
// Qt reports it: the size before the states (Qt 6.11) or after them (6.4,
// 6.8), against the size the window must then have, whether it draws and what
// it asks the compositor for.
#include "FrameState.h"

#include <QSize>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrolin {

namespace {

const QSize Own(440, 528);
constexpr Qt::WindowStates Normal = Qt::WindowNoState;
constexpr Qt::WindowStates Maximized = Qt::WindowMaximized;
constexpr Qt::WindowStates Fullscreen = Qt::WindowFullScreen;
constexpr Qt::WindowStates Both = Qt::WindowMaximized | Qt::WindowFullScreen;

// One configure: an empty size leaves the size to the window.
struct Configure {
    QSize size;
    Qt::WindowStates states;
};

// The window as Qt's Wayland platform keeps it around the frame's state: an
// empty size keeps the current one while maximized or fullscreen, and gives
// back the size from before them otherwise; a size the frame turns to is
// reported to it as any other.
class Window {
public:
    explicit Window(bool sizeFirst) : sizeFirst_(sizeFirst) {}

    // As Qt reports it; returns false where the frame would let Qt draw,
    // once the states are in, at a size weston 10 allows none of.
    bool configure(const Configure& c) {
        const bool noSizeAllowed = c.states == Fullscreen && states == Both && c.size.isEmpty();
        QSize next = c.size;
        if (next.isEmpty()) next = (c.states & Both) ? size : normal_;
        if (!(states & Both)) normal_ = size;
        if (sizeFirst_) resize(next);
        states = c.states;
        frame_.stateChanged(states);
        bool drewAtNoSize = noSizeAllowed && frame_.paints();
        if (!sizeFirst_) resize(next);
        drewAtNoSize = drewAtNoSize || (noSizeAllowed && frame_.paints());
        settle();
        return !drewAtNoSize;
    }

    QSize size = Own;
    Qt::WindowStates states;
    bool paints = true;
    std::vector<Qt::WindowStates> asked;

private:
    void resize(QSize next) {
        size = next;
        frame_.resized(size);
    }
    void settle() {
        for (int round = 0; round < 3; ++round) {
            const FrameState::Outcome outcome = frame_.settle();
            paints = outcome.paint;
            if (outcome.ask) asked.push_back(outcome.asked);
            if (!outcome.size.isValid()) return;
            resize(outcome.size);
        }
        ADD_FAILURE() << "the frame turns its size again and again";
    }

    bool sizeFirst_;
    FrameState frame_{Own};
    QSize normal_ = Own;
};

// A configure, and what the window must be once it has taken it.
struct Step {
    Configure configure;
    QSize size;
    bool paints;
    std::vector<Qt::WindowStates> asked;  // by this step
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

const QSize Screen(1024, 768);
const QSize Workarea(1024, 736);

const Case Cases[] = {
    {"maximize and back",
     {{{Workarea, Maximized}, Workarea, true, {}}, {{QSize(), Normal}, Own, true, {}}}},
    {"fullscreen and back",
     {{{Screen, Fullscreen}, Screen, true, {}}, {{QSize(), Normal}, Own, true, {}}}},
    {"a maximized size back with the state dropped is not taken",
     {{{Workarea, Maximized}, Workarea, true, {}}, {{Workarea, Normal}, Own, true, {}}}},
    {"maximized, both, fullscreen left, maximized left",
     {{{Workarea, Maximized}, Workarea, true, {}},
      {{Screen, Both}, Screen, true, {}},
      {{Workarea, Maximized}, Workarea, true, {}},
      {{QSize(), Normal}, Own, true, {}}}},
    {"smaller than the window",
     {{{QSize(400, 368), Maximized}, QSize(400, 368), true, {}},
      {{QSize(400, 400), Fullscreen}, QSize(400, 400), true, {}},
      {{QSize(), Normal}, Own, true, {}}}},
    // A resize or a tile by the desktop, activated or not.
    {"another size outside both states",
     {{{QSize(796, 573), Normal}, Own, true, {}},
      {{QSize(696, 412), Normal}, Own, true, {}},
      {{QSize(1, 1), Normal}, Own, true, {}}}},
    // weston 10: maximized dropped while fullscreen holds, with no size.
    // The window draws nothing, leaves fullscreen and comes back to it.
    {"maximized dropped from both with no size",
     {{{Workarea, Maximized}, Workarea, true, {}},
      {{Screen, Both}, Screen, true, {}},
      {{QSize(), Fullscreen}, Screen, false, {Normal}},
      {{Workarea, Normal}, Own, true, {Normal, Fullscreen}},
      {{Screen, Fullscreen}, Screen, true, {Normal, Fullscreen}}}},
    // The same where the compositor leaves the fullscreen size as it was: it
    // ends fullscreen too.
    {"maximized dropped from both, the size kept, left to the window",
     {{{Screen, Both}, Screen, true, {}},
      {{QSize(), Fullscreen}, Screen, false, {Normal}},
      {{QSize(), Normal}, Own, true, {Normal, Fullscreen}},
      {{Screen, Fullscreen}, Screen, true, {Normal, Fullscreen}}}},
    // A new size with the change is one the compositor allows.
    {"maximized dropped from both with a new size",
     {{{Workarea, Maximized}, Workarea, true, {}},
      {{Screen, Both}, Screen, true, {}},
      {{QSize(800, 600), Fullscreen}, QSize(800, 600), true, {}},
      {{QSize(), Normal}, Own, true, {}}}},
    // Fullscreen again while waiting for the way out, with a size.
    {"a size while waiting to leave fullscreen",
     {{{Screen, Both}, Screen, true, {}},
      {{QSize(), Fullscreen}, Screen, false, {Normal}},
      {{QSize(1000, 700), Fullscreen}, QSize(1000, 700), true, {Normal}},
      {{QSize(), Normal}, Own, true, {Normal}}}},
};

TEST(FrameState, EveryConfigureInEitherOrderOfSizeAndStates) {
    for (const Case& c : Cases) {
        for (bool sizeFirst : {true, false}) {
            const std::string name =
                std::string(c.name) + (sizeFirst ? ", size first" : ", states first");
            Window window(sizeFirst);
            int number = 0;
            for (const Step& step : c.steps) {
                ++number;
                EXPECT_TRUE(window.configure(step.configure))
                    << name << ", step " << number << ": drawn before its size is known";
                EXPECT_EQ(window.size, step.size) << name << ", step " << number;
                EXPECT_EQ(window.paints, step.paints) << name << ", step " << number;
                EXPECT_EQ(window.asked, step.asked) << name << ", step " << number;
            }
        }
    }
}

}  // namespace

}  // namespace tavrolin

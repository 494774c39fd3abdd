/*
 * Size and state reports are only recorded as they come. Both settle and paints judge them against
 * what the previous settle left. The trip out of fullscreen and back spans several settles, joined
 * by returnToFullscreen_.
 */
#include "FrameState.h"

namespace tavrolin {

namespace {

constexpr Qt::WindowStates Both = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

Qt::WindowStates FrameState::sized(Qt::WindowStates states) { return states & Both; }

void FrameState::resized(QSize size) {
    if (size != size_) resizedSinceSettle_ = true;
    size_ = size;
}

void FrameState::stateChanged(Qt::WindowStates states) { states_ = sized(states); }

bool FrameState::noSizeAllowed() const {
    // Maximized and fullscreen at the last settle, fullscreen alone now, no different size since:
    // true.
    return states_ == Qt::WindowFullScreen && settledStates_ == Both && !resizedSinceSettle_;
}

bool FrameState::paints() const {
    if (noSizeAllowed()) return false;
    return !(returnToFullscreen_ && (states_ & Qt::WindowFullScreen) && !resizedSinceSettle_);
}

FrameState::Outcome FrameState::settle() {
    // Read before the snapshot is overwritten below; afterwards noSizeAllowed could only be false.
    const bool noSize = noSizeAllowed();
    const bool resized = resizedSinceSettle_;
    settledStates_ = states_;
    resizedSinceSettle_ = false;

    if (states_ & Qt::WindowFullScreen) {
        if (noSize) {
            returnToFullscreen_ = true;
            return {QSize(), false, true, Qt::WindowNoState};
        }
        // Still waiting for the way out, or given a size at last.
        if (returnToFullscreen_ && !resized) return {QSize(), false, false, {}};
        returnToFullscreen_ = false;
        return {};
    }
    Outcome outcome;
    if (returnToFullscreen_) {
        returnToFullscreen_ = false;
        outcome.ask = true;
        // Maximized is kept if it holds now: maximized alone asks for both.
        outcome.asked = states_ | Qt::WindowFullScreen;
    }
    if (!states_ && size_ != own_) outcome.size = own_;
    return outcome;
}

}  // namespace tavrolin

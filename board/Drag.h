#pragma once

#include "Board.h"
#include "DropRule.h"

#include <optional>
#include <vector>

namespace tavrolin {

// One drag at a time: a press picks a block up, moves make it follow the
// pointer's screen movement, the release hands it to the drop rule. Pointer
// positions are in screen pixels, which have the board's scale.
class Drag {
public:
    explicit Drag(Board& board) : board_(board) {}

    // Picks the block up and brings it to the front. A press while a drag is
    // in progress (another button) is ignored, so the press place always
    // stays a resting place. True when a drag started.
    bool press(BlockId block, Point cursor);

    // Moves the dragged block by the pointer's movement since the press.
    // Returns the block's rectangle before this move on every move of a drag
    // (also one that leaves it in place), nothing when no drag is in
    // progress. Where the exact place would pass the range of int, each
    // coordinate is clamped to it; the drop rule gives the clamped place the
    // answer it gives the exact one, as no grid line is within reach of
    // either limit.
    std::optional<Block> move(Point cursor);

    // Ends the drag and runs the drop rule; nothing when no drag is in
    // progress.
    std::optional<DropResult> release();

    // The reset, safe during a drag: a drag in progress is first ended
    // through the release steps where the last move left the block, so its
    // press place is never handed to another block, and only then is the
    // board reset. Returns the drop of the ended drag, if there was one.
    std::optional<DropResult> resetBoard();

    // Where the block rests: its place, or while it is dragged the place it
    // was picked up from, which it keeps until the drop rule decides.
    Point restingPlace(BlockId block) const;
    // The cells no block rests in, row by row from the top, each row from the
    // left.
    std::vector<Cell> freeCells() const;

    bool Dragging() const { return dragging_; }
    // The block picked up by the last press, kept after the drag ends.
    std::optional<BlockId> DraggedBlock() const { return draggedBlock_; }
    int PressCursorX() const { return pressCursor_.x; }
    int PressCursorY() const { return pressCursor_.y; }
    int PressLeft() const { return pressPlace_.x; }
    int PressTop() const { return pressPlace_.y; }

private:
    Board& board_;
    std::optional<BlockId> draggedBlock_;
    Point pressCursor_;
    Point pressPlace_;
    bool dragging_ = false;
};

}  // namespace tavrolin

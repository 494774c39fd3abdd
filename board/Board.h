#pragma once

#include "Block.h"
#include "Colour.h"
#include "Geometry.h"
#include "MoveCounter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrolin {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

inline constexpr std::array<Corner, 4> AllCorners{Corner::UpperLeft, Corner::UpperRight,
                                                  Corner::LowerLeft, Corner::LowerRight};

struct GoalMarker {
    std::string_view name;
    Colour colour;
};

// The puzzle's whole state: the nine blocks' places, their stacking order, the
// four goal markers and the move count. A default-built board is the start
// layout. There is no cell array: whether a cell is taken is answered by
// ControlAtPos from the blocks' rectangles.
class Board {
public:
    Board();

    const Block& block(BlockId id) const { return blocks_[static_cast<std::size_t>(indexOf(id))]; }

    // Free movement: any place is allowed, on or off the board.
    void moveBlock(BlockId id, Point topLeft);

    // Back to front.
    const std::array<BlockId, BlockCount>& stackingOrder() const { return stacking_; }
    void BringToFront(BlockId id);
    void SendToBack(BlockId id);

    // The front-most block whose rectangle contains the point, if any. The
    // 64-bit form answers for points past the range of int, such as a probe
    // beside a block that stands at the limit.
    std::optional<BlockId> ControlAtPos(Point p) const { return ControlAtPos(p.x, p.y); }
    std::optional<BlockId> ControlAtPos(std::int64_t x, std::int64_t y) const;

    const GoalMarker& marker(Corner corner) const {
        return markers_[static_cast<std::size_t>(corner)];
    }

    // Whether the large block has come to rest in the marker's corner, as its
    // lime colour shows; the upper-left marker counts as reached from the start.
    bool reached(Corner corner) const { return marker(corner).colour == Lime; }

    // Turns lime each marker whose corner the large block now rests in. Never
    // turns a marker back to yellow and never touches the upper-left one.
    void lightReachedCorners();

    int MoveCount() const { return moveCount_.value(); }
    // Holds at the largest int rather than wrapping.
    void countMove() { moveCount_.count(); }

    // Every block back to its start place, three markers yellow, count 0. The
    // stacking order and the upper-left marker stay as they are. Leaves a drag
    // alone: while one may be in progress, reset through Drag::resetBoard.
    void reset();

private:
    std::array<Block, BlockCount> blocks_;
    std::array<BlockId, BlockCount> stacking_;
    std::array<GoalMarker, 4> markers_;
    MoveCounter moveCount_;
};

}  // namespace tavrolin

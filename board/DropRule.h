#pragma once

#include "Board.h"

namespace tavrolin {

struct DropResult {
    Point place;    // where the block now rests
    bool accepted;  // false when the drop was refused and the block went back
    bool counted;   // the place changed and MoveCount went up by one
};

// Snaps one coordinate to the first grid line strictly closer than
// SnapDistance; keeps the press coordinate when none is.
int SnapLeft(int freeLeft, int pressLeft);
int SnapTop(int freeTop, int pressTop);

// Sends the block to the back and probes the cells it would cover at the new
// place. True when the place is free and lies wholly on the board.
bool CheckCollision(Board& board, BlockId dragged, Point newPlace);

// Decides where a released block comes to rest. Expects the block at its free
// position as the drag left it and the press place to be where it rested
// before the drag. Places the block, counts the move and lights the goal
// markers.
DropResult dropBlock(Board& board, BlockId DraggedBlock, Point pressPlace);

}  // namespace tavrolin

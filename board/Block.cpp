/*
 * Builds the blocks' starting layout at compile time and hands out one shared constant table, so
 * moving blocks takes a copy.
 */
#include "Block.h"

namespace tavrolin {

namespace {

// Wide gives TwoCellEdge by OneCellEdge, LargeSquare doubles both, and any kind not tested here
// stays one cell each way.
constexpr Block makeBlock(std::string_view name, int kind, int left, int top) {
    const bool wideAxis = kind == Wide || kind == LargeSquare;
    const bool tallAxis = kind == Tall || kind == LargeSquare;
    return Block{
        name, left, top, wideAxis ? TwoCellEdge : OneCellEdge, tallAxis ? TwoCellEdge : OneCellEdge,
        kind, Olive};
}

// Lefts and tops lie on a pitch of 88 from 8: 8, 96, 184, 272, 360.
constexpr std::array<Block, BlockCount> StartLayout{
    makeBlock("Large_UIShape", LargeSquare, 8, 8),
    makeBlock("Shape2", SmallSquare, 8, 184),
    makeBlock("Shape3", SmallSquare, 96, 184),
    makeBlock("Shape4", Wide, 184, 8),
    makeBlock("Shape5", Wide, 184, 96),
    makeBlock("Shape6", Wide, 184, 360),
    makeBlock("Shape7", Tall, 8, 272),
    makeBlock("Shape8", Tall, 96, 272),
    makeBlock("Shape9", Wide, 184, 272),
};

}  // namespace

const std::array<Block, BlockCount>& startBlocks() { return StartLayout; }

}  // namespace tavrolin

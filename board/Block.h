#pragma once

#include "Colour.h"
#include "Geometry.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrolin {

// The nine blocks, in the order they are created (and reset).
enum class BlockId {
    Large_UIShape,
    Shape2,
    Shape3,
    Shape4,
    Shape5,
    Shape6,
    Shape7,
    Shape8,
    Shape9
};

inline constexpr int BlockCount = 9;

inline constexpr std::array<BlockId, BlockCount> AllBlocks{
    BlockId::Large_UIShape, BlockId::Shape2, BlockId::Shape3, BlockId::Shape4, BlockId::Shape5,
    BlockId::Shape6,        BlockId::Shape7, BlockId::Shape8, BlockId::Shape9};

constexpr int indexOf(BlockId id) { return static_cast<int>(id); }

// Kind codes kept in a block's Tag: the magnitude is the number of cells, the
// sign the direction of a two-cell block.
inline constexpr int SmallSquare = 1;
inline constexpr int Tall = 2;
inline constexpr int Wide = -2;
inline constexpr int LargeSquare = 4;

// One rectangle on the board. Width, height and Tag are fixed for its life.
struct Block {
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Tag = 0;
    Colour fill = Olive;

    // How many cells it covers across and down.
    constexpr int columnSpan() const { return width == TwoCellEdge ? 2 : 1; }
    constexpr int rowSpan() const { return height == TwoCellEdge ? 2 : 1; }

    // Left and top edges inside, right and bottom edges outside. Exact for
    // any coordinates, also where left + width passes the range of int.
    constexpr bool contains(Point p) const { return contains(p.x, p.y); }
    constexpr bool contains(std::int64_t x, std::int64_t y) const {
        return left <= x && x < std::int64_t{left} + width && top <= y &&
               y < std::int64_t{top} + height;
    }
};

// The start layout, indexed by BlockId.
const std::array<Block, BlockCount>& startBlocks();

}  // namespace tavrolin

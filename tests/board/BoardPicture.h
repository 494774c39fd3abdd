#pragma once

#include "Board.h"

#include <string>

namespace tavrolin::testing {

// Boards as text pictures: one line per row, one character per cell, 'L' for
// the large block, '2' to '9' for Shape2 to Shape9 and '.' for a free cell.
// Rows are joined by '\n' with no trailing newline.
inline constexpr const char* StartPicture =
    "LL44\n"
    "LL55\n"
    "23..\n"
    "7899\n"
    "7866";

// The start with Shape4 moved down into the free row: the first move there is.
inline constexpr const char* Shape4Down =
    "LL..\n"
    "LL55\n"
    "2344\n"
    "7899\n"
    "7866";

// What ControlAtPos answers at each cell's top-left pixel.
std::string pictureOf(const Board& board);

// A start board with each block moved to the first (top-left) cell that shows
// its character. Every block must appear.
Board boardFrom(const std::string& picture);

char pictureCharOf(BlockId id);

}  // namespace tavrolin::testing

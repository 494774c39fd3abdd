#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

// The board's cell grid in board pixels: x to the right, y downwards from the
// board panel's top-left corner.
namespace tavrolin {

inline constexpr int ColumnCount = 4;
inline constexpr int RowCount = 5;
inline constexpr int CellSize = 80;
inline constexpr int CellGap = 8;
inline constexpr int BoardMargin = 8;
inline constexpr int Pitch = CellSize + CellGap;  // 88

// Edge of a block one or two cells long.
inline constexpr int OneCellEdge = CellSize;                // 80
inline constexpr int TwoCellEdge = 2 * CellSize + CellGap;  // 168

inline constexpr int BoardWidth = 361;
inline constexpr int BoardHeight = 449;

// Grid lines a released block can snap to, tried in this order.
inline constexpr std::array<int, ColumnCount> SnapColumns{8, 96, 184, 272};
inline constexpr std::array<int, RowCount> SnapRows{8, 96, 184, 272, 360};

// A coordinate snaps to a grid line only when it is strictly closer than this.
inline constexpr int SnapDistance = 44;

// From a block's top-left pixel to the probes of its second column and row:
// one pitch plus 2, so each probe lands 2 pixels inside the next cell.
inline constexpr int ProbeOffset = 90;

// The right and bottom pixel edges (exclusive) of the last column and row.
inline constexpr int GridRight = BoardMargin + ColumnCount * Pitch - CellGap;  // 352
inline constexpr int GridBottom = BoardMargin + RowCount * Pitch - CellGap;    // 440

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The nearest int: positions past the range of int are held at its limits.
constexpr int clampToInt(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}

constexpr int columnLeft(int column) { return BoardMargin + Pitch * column; }
constexpr int rowTop(int row) { return BoardMargin + Pitch * row; }

// A cell of the grid, counted from 0 left to right and top to bottom.
struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cell whose top-left pixel the place is; nothing when the place is
// between cells in either direction.
constexpr std::optional<Cell> cellAt(Point place) {
    std::optional<int> column, row;
    for (int c = 0; c < ColumnCount; ++c) {
        if (columnLeft(c) == place.x) column = c;
    }
    for (int r = 0; r < RowCount; ++r) {
        if (rowTop(r) == place.y) row = r;
    }
    if (!column || !row) return std::nullopt;
    return Cell{*column, *row};
}

}  // namespace tavrolin

/*
 * Turns boards into text pictures and back, so that tests can state a layout as text; both
 * directions share the same block characters and cell positions, and a parsed board is checked by
 * drawing it again.
 */
#include "BoardPicture.h"

#include <gtest/gtest.h>

namespace tavrolin::testing {

// Shape2 has index 1, so '1' + 1 gives '2'.
char pictureCharOf(BlockId id) {
    return id == BlockId::Large_UIShape ? 'L' : static_cast<char>('1' + indexOf(id));
}

std::string pictureOf(const Board& board) {
    std::string picture;
    for (int row = 0; row < RowCount; ++row) {
        if (row > 0) picture += '\n';
        for (int column = 0; column < ColumnCount; ++column) {
            const auto found = board.ControlAtPos({columnLeft(column), rowTop(row)});
            picture += found ? pictureCharOf(*found) : '.';
        }
    }
    return picture;
}

Board boardFrom(const std::string& picture) {
    Board board;
    for (BlockId id : AllBlocks) {
        const auto at = picture.find(pictureCharOf(id));
        if (at == std::string::npos) {
            // The failure is not fatal: the missing block stays at its start place and the rest
            // are still placed.
            ADD_FAILURE() << "picture lacks block " << pictureCharOf(id) << ":\n" << picture;
            continue;
        }
        // The 1 counts the newline after a row. In the start picture '6' is first found at 22,
        // which gives row 4, column 2.
        const int lineLength = ColumnCount + 1;
        const int row = static_cast<int>(at) / lineLength;
        const int column = static_cast<int>(at) % lineLength;
        board.moveBlock(id, {columnLeft(column), rowTop(row)});
    }
    EXPECT_EQ(pictureOf(board), picture) << "blocks overlap or do not fit the picture";
    return board;
}

}  // namespace tavrolin::testing

#pragma once

#include "Board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavrolin::testing {

// The rules of a drop written again over a 4 x 5 array of cells, apart from
// the board's code, so that the randomized tests judge the board by something
// other than itself. Each block has a resting place: where it lies, or for
// the block being dragged, where it was picked up.
class CellModel {
public:
    CellModel();  // the start layout

    Point restingPlace(BlockId id) const { return rest_[static_cast<std::size_t>(indexOf(id))]; }
    int moves() const { return moves_; }
    bool reached(Corner corner) const { return reached_[static_cast<std::size_t>(corner)]; }

    // Where the block, picked up from its resting place and let go at the
    // free place, comes to rest.
    Point decideDrop(BlockId block, std::int64_t freeLeft, std::int64_t freeTop) const;
    // Lets it go there: a changed place is one move, and the large block in
    // a corner marks that corner reached.
    void drop(BlockId block, std::int64_t freeLeft, std::int64_t freeTop);
    void reset();

    // What the board, with the drag as given, does differently from this
    // model or from the rules every board must keep: resting blocks on whole
    // cells of the board, no cell shared, 18 cells covered, the count and the
    // markers. Empty when nothing does.
    struct DragView {
        bool dragging = false;
        BlockId block = BlockId::Large_UIShape;
        Point pressPlace;
    };
    std::string differencesFrom(const Board& board, const DragView& drag) const;

private:
    std::array<Point, BlockCount> rest_;
    int moves_ = 0;
    std::array<bool, 4> reached_{};
};

}  // namespace tavrolin::testing

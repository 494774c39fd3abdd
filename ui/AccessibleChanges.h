#pragma once

#include "Board.h"

#include <array>
#include <optional>

class TForm1;

// Tells assistive technology what one handler changed: made at the start of
// the handler, announce() at its end sends a location change for each block
// that moved, a description change for each block whose resting cells
// changed and for each marker that changed colour, and a reorder of the board
// when the stacking order changed. When no assistive technology listens it
// records nothing and sends nothing.
class AccessibleChanges {
public:
    explicit AccessibleChanges(const TForm1& form);

    void announce();

private:
    struct Picture {
        std::array<tavrolin::Point, tavrolin::BlockCount> places;
        std::array<tavrolin::Point, tavrolin::BlockCount> restingPlaces;
        std::array<tavrolin::BlockId, tavrolin::BlockCount> stacking;
        std::array<tavrolin::Colour, 4> markers;
    };
    static Picture pictureOf(const TForm1& form);

    const TForm1& form_;
    std::optional<Picture> before_;
};

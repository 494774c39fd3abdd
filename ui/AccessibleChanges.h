#pragma once

#include "Board.h"

#include <array>
#include <optional>

class TForm1;

// Tells assistive technology what one handler changed: made at the start of
// the handler, announce() at its end sends a location change for each block
// that moved, a description change for each block whose resting cells
// changed and for each marker that changed colour. When no assistive
// technology listens it records nothing and sends nothing.
//
// A change of stacking order, which reorders the board's children, is not
// announced: Qt's AT-SPI bridge sends children-changed signals that clients
// reject as malformed. Clients that ask for the children get them in order.
class AccessibleChanges {
public:
    explicit AccessibleChanges(const TForm1& form);

    void announce();

private:
    struct Picture {
        std::array<tavrolin::Point, tavrolin::BlockCount> places;
        std::array<tavrolin::Point, tavrolin::BlockCount> restingPlaces;
        std::array<tavrolin::Colour, 4> markers;
    };
    static Picture pictureOf(const TForm1& form);

    const TForm1& form_;
    std::optional<Picture> before_;
};

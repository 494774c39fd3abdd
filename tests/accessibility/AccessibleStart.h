#pragma once

#include <string>
#include <vector>

// What assistive technology reads of the board at the start, shared by the
// widget tests and the tests over the real AT-SPI bus: each block in stacking
// order as "name: description", and each marker likewise.
namespace tavrolin::testing {

inline const char* const StartBlocks =
    "Large block: Columns 1 and 2, rows 1 and 2\n"
    "Small block: Column 1, row 3\n"
    "Small block: Column 2, row 3\n"
    "Wide block: Columns 3 and 4, row 1\n"
    "Wide block: Columns 3 and 4, row 2\n"
    "Wide block: Columns 3 and 4, row 5\n"
    "Tall block: Column 1, rows 4 and 5\n"
    "Tall block: Column 2, rows 4 and 5\n"
    "Wide block: Columns 3 and 4, row 4";

inline const std::vector<std::string> StartMarkers{
    "Upper-left corner: Reached", "Upper-right corner: Not reached",
    "Lower-left corner: Not reached", "Lower-right corner: Not reached"};

}  // namespace tavrolin::testing

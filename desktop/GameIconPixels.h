#pragma once

// The game's icon at one size: side x side pixels, premultiplied ARGB, row
// after row. Rendered at build time from the SVG icon.
struct GameIconPixels {
    int side;
    const unsigned int* pixels;
};

extern const GameIconPixels gameIconPixels[];
extern const int gameIconPixelsCount;

#pragma once

#include <cstdint>

namespace tavrolin {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour Lime{0, 255, 0};
inline constexpr Colour Yellow{255, 255, 0};
inline constexpr Colour Olive{128, 128, 0};

}  // namespace tavrolin

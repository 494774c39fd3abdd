#pragma once

namespace tavrolin {

// The number of accepted moves since the start or the last reset, a signed
// 32-bit count. It holds at the largest int rather than wrapping, so no
// number of moves ever shows a negative count.
class MoveCounter {
public:
    explicit MoveCounter(int value = 0) : value_(value) {}

    int value() const { return value_; }
    void count();

private:
    int value_;
};

}  // namespace tavrolin

#include "MoveCounter.h"

#include <limits>

namespace tavrolin {

void MoveCounter::count() {
    if (value_ < std::numeric_limits<int>::max()) ++value_;
}

}  // namespace tavrolin

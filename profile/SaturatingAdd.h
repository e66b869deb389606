#pragma once
// Currency and experience are stored as int: a sum that would pass the type's limits stops at
// them instead of wrapping (a full wallet plus a grant must not turn negative).

#include <cstdint>
#include <limits>

namespace mr {

constexpr int SaturatingAdd(int value, int64_t delta) {
    const int64_t sum = int64_t{value} + delta;  // an int plus an int never leaves int64
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

constexpr int SaturatingMul(int value, int factor) {
    const int64_t product = int64_t{value} * factor;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace mr

#pragma once
// A float's bits, for keys and comparisons that must tell apart values == cannot (+0 and -0, NaNs).
// memcpy, not std::bit_cast: the browser build's standard library lacks it.

#include <cstdint>
#include <cstring>

namespace mr {

inline uint32_t floatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace mr

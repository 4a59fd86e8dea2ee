#pragma once
#include <cstdint>

namespace lumo {

// lowbias32 (Chris Wellons): a cheap full-avalanche mix of 32 bits, the same on every platform.
// Counter-based randoms and seeded noise are built on it.
inline std::uint32_t HashBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace lumo

#pragma once
#include <cstdint>
#include <string_view>

namespace lumo::scorelib {

// CRC-32 of IEEE 802.3 (the zlib one), so files can be checked with common tools.
uint32_t Crc32(std::string_view bytes);

}  // namespace lumo::scorelib

/*
 * Hashes text one byte at a time through a 256-entry table that is built at compile time.
 */
#include "engine/anim/StringHash.h"

#include <array>
#include <cstdint>

namespace lumo {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        // Eight shifts, lowest bit first, give the remainder for one byte value, so StringToHash
        // needs a single lookup per character.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CRC_TABLE = MakeCrcTable();

}  // namespace

int StringToHash(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text)
        crc = (crc >> 8) ^ CRC_TABLE[(crc ^ static_cast<unsigned char>(c)) & 0xFFu];
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace lumo

/*
 * Computes a checksum one byte at a time from a table built at compile time.
 */
#include "Crc32.h"

#include <array>

namespace lumo::scorelib {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Bits go lowest first, so the polynomial is in its reflected form.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> TABLE = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = TABLE[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    }
    // Empty input gives 0, as this undoes the start value.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace lumo::scorelib

#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumo::scorelib {

using Scores = std::map<int32_t, int32_t>;

// Bytes that are not a complete score file of a known version; the message is the reason.
class BadScoreFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Layout, little-endian: magic "KSCORE3D", u32 version, u32 note length, u32 entry count, the
// note, entries (i32 uid, i32 score) in strictly ascending uid order, u32 CRC-32 of all before.
// Every size is implied by the header, so any cut or appended byte is detected.
std::string EncodeScoreFile(const Scores& scores, std::string_view note);
Scores DecodeScoreFile(std::string_view bytes);

}  // namespace lumo::scorelib

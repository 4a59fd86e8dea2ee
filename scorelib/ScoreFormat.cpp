/*
 * Turns a score table and a note into the bytes of a score file, and such bytes back into a table;
 * decoding skips the note. Encoding appends the parts in order and ends with a checksum over them.
 * Decoding checks magic, header size, version, total size, checksum and uid order in turn, and the
 * first failed check throws its reason.
 */
#include "ScoreFormat.h"

#include "Crc32.h"

namespace lumo::scorelib {
namespace {

constexpr std::string_view MAGIC = "KSCORE3D";
constexpr uint32_t VERSION = 1;
constexpr size_t HEADER_BYTES = MAGIC.size() + 3 * 4;
constexpr size_t ENTRY_BYTES = 8;
constexpr size_t CRC_BYTES = 4;

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t GetU32(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    // Starts at the highest byte, which is stored last. The unsigned cast keeps a byte such as
    // 0xFF from spreading its sign over the bits above.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

}  // namespace

std::string EncodeScoreFile(const Scores& scores, std::string_view note) {
    std::string out;
    out.reserve(HEADER_BYTES + note.size() + scores.size() * ENTRY_BYTES + CRC_BYTES);
    out.append(MAGIC);
    PutU32(out, VERSION);
    PutU32(out, static_cast<uint32_t>(note.size()));
    PutU32(out, static_cast<uint32_t>(scores.size()));
    out.append(note);
    for (const auto& [uid, score] : scores) {
        PutU32(out, static_cast<uint32_t>(uid));
        PutU32(out, static_cast<uint32_t>(score));
    }
    PutU32(out, Crc32(out));
    return out;
}

Scores DecodeScoreFile(std::string_view bytes) {
    const std::string_view magic = bytes.substr(0, MAGIC.size());
    // Compares only as many bytes as there are, so a file cut inside the magic, even an empty one,
    // is called truncated and not foreign.
    if (!MAGIC.starts_with(magic)) throw BadScoreFile("foreign (not a score file)");
    if (bytes.size() < HEADER_BYTES) throw BadScoreFile("truncated (header cut short)");
    const uint32_t version = GetU32(bytes, MAGIC.size());
    if (version != VERSION) {
        throw BadScoreFile("of unknown format version " + std::to_string(version));
    }
    const uint64_t noteBytes = GetU32(bytes, MAGIC.size() + 4);
    const uint64_t count = GetU32(bytes, MAGIC.size() + 8);
    // Summed in 64 bits, so a count near the 32-bit limit cannot wrap to a small size. A 5-byte
    // note and 2 entries give 20 + 5 + 16 + 4 = 45.
    const uint64_t expected = HEADER_BYTES + noteBytes + count * ENTRY_BYTES + CRC_BYTES;
    if (bytes.size() < expected) throw BadScoreFile("truncated (shorter than its header says)");
    if (bytes.size() > expected) throw BadScoreFile("corrupt (longer than its header says)");
    const size_t body = bytes.size() - CRC_BYTES;
    if (Crc32(bytes.substr(0, body)) != GetU32(bytes, body)) {
        throw BadScoreFile("corrupt (checksum mismatch)");
    }
    Scores scores;
    for (size_t offset = HEADER_BYTES + noteBytes; offset < body; offset += ENTRY_BYTES) {
        const auto uid = static_cast<int32_t>(GetU32(bytes, offset));
        // An equal uid is refused too; the map would otherwise drop the second entry silently.
        if (!scores.empty() && uid <= scores.rbegin()->first) {
            throw BadScoreFile("corrupt (uids out of order)");
        }
        scores.emplace_hint(scores.end(), uid, static_cast<int32_t>(GetU32(bytes, offset + 4)));
    }
    return scores;
}

}  // namespace lumo::scorelib

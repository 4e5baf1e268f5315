/*
 * Converts between bytes and base64 text. Both directions work on groups of four 6-bit values,
 * which make three bytes, held in one 32-bit integer and taken apart by shifts. Decoding collects
 * values until a group is whole, then settles a shorter tail after the loop.
 */
#include "base/Base64.h"

#include <array>

namespace cocos2d::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

// Inverts kAlphabet at compile time: the entry for 'A' is 0, for '/' 63, and kInvalid for
// characters outside it.
constexpr std::array<std::int8_t, 256> makeReverseTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kReverse = makeReverseTable();

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int pending = 0;  // sextets gathered since the last whole group
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t value = kReverse[static_cast<unsigned char>(c)];
        // Once a '=' was seen, only more '=' or white space may follow.
        if (value == kInvalid || padding > 0) {
            return std::nullopt;
        }
        // "TWFu" gives 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++pending == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            pending = 0;
        }
    }
    // A tail of 2 or 3 sextets carries 1 or 2 bytes; padding only completes it.
    if (pending == 1 || (padding > 0 && pending + padding != 4)) {
        // One sextet is only 6 bits, too few for a byte. "TQ" and "TQ==" pass, but "TQ=" makes 2 +
        // 1 = 3 and is refused.
        return std::nullopt;
    }
    if (pending == 2) {
        // "TQ" joins to 1232, and dropping the 4 filler bits leaves 77, 'M'. Three sextets have 2
        // filler bits.
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (pending == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

std::string encode(const std::uint8_t* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        // Missing bytes count as zero bits: the single byte 0x4D gives 19 and 16, hence "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back(left > 2 ? kAlphabet[group & 63] : '=');
    }
    return out;
}

} // namespace cocos2d::base64

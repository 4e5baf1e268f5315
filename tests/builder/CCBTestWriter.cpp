/*
 * Builds a builder file's bytes in memory. Integers go out as bit codes padded to whole bytes,
 * floats as a type byte with a payload where one is needed, and texts as indexes into a cache that
 * grows as new texts appear. `finish` comes last, since the cache it puts in front must hold what
 * the body refers to.
 */
#include "CCBTestWriter.h"

#include <cmath>
#include <cstring>

using namespace cocosbuilder;

// Writes one zero bit for each bit of value after its leading one, then value itself from the
// leading one down, filling each byte from its lowest bit. 5 is 101, so 00101 goes out as the byte
// 0x14. Value must be at least 1, as 0 would give the code of 1.
void CCBTestWriter::gamma(uint64_t value) {
    unsigned bits = 0;
    while ((value >> (bits + 1)) != 0) ++bits;
    std::vector<bool> code(bits, false);
    code.push_back(true);
    for (int i = static_cast<int>(bits) - 1; i >= 0; --i) code.push_back(((value >> i) & 1u) != 0);
    uint8_t current = 0;
    unsigned used = 0;
    for (bool bit : code) {
        if (bit) current |= static_cast<uint8_t>(1u << used);
        if (++used == 8) {
            body_.push_back(current);
            current = 0;
            used = 0;
        }
    }
    if (used != 0) body_.push_back(current);
}

// The lowest bit tells the sign: 3 becomes 7, -3 becomes 6, and 0 becomes 1, so gamma is not
// handed 0. Widening before llabs keeps the magnitude of INT32_MIN in range.
void CCBTestWriter::sint(int32_t value) {
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(static_cast<long long>(value)));
    gamma(value > 0 ? magnitude * 2 + 1 : magnitude * 2 + (value == 0 ? 1 : 0));
}

void CCBTestWriter::number(float value) {
    if (value == 0.0f) return byte(static_cast<uint8_t>(FloatType::ZERO));
    if (value == 1.0f) return byte(static_cast<uint8_t>(FloatType::ONE));
    if (value == -1.0f) return byte(static_cast<uint8_t>(FloatType::MINUS1));
    if (value == 0.5f) return byte(static_cast<uint8_t>(FloatType::HALF));
    // The bound keeps the cast to int32_t in range and sends infinity to the full form; NaN equals
    // nothing and ends there too.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e6f) {
        byte(static_cast<uint8_t>(FloatType::INTEGER));
        return sint(static_cast<int32_t>(value));
    }
    byte(static_cast<uint8_t>(FloatType::FULL));
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(raw >> (8 * i)));
}

void CCBTestWriter::string(const std::string& text) {
    auto found = indexes_.find(text);
    if (found == indexes_.end()) {
        found = indexes_.emplace(text, static_cast<uint32_t>(strings_.size())).first;
        strings_.push_back(text);
    }
    uint(found->second);
}

void CCBTestWriter::nodeHead(const std::string& className, TargetType memberTarget, const std::string& memberName,
                             const std::string& controller) {
    string(className);
    if (jsControlled_) string(controller);
    uint(static_cast<uint32_t>(memberTarget));
    if (memberTarget != TargetType::NONE) string(memberName);
}

void CCBTestWriter::property(PropertyType propertyType, const std::string& name) {
    type(propertyType);
    string(name);
    byte(static_cast<uint8_t>(Platform::ALL));
}

void CCBTestWriter::plainSequence(float duration, const std::string& name, uint32_t id, int32_t chained) {
    number(duration);
    string(name);
    uint(id);
    sint(chained);
    uint(0);
    uint(0);
}

std::vector<uint8_t> CCBTestWriter::finish(int32_t version) const {
    CCBTestWriter head;
    for (unsigned char magic : kCCBMagic) head.byte(magic);
    for (int i = 0; i < 4; ++i) head.byte(static_cast<uint8_t>(static_cast<uint32_t>(version) >> (8 * i)));
    head.boolean(jsControlled_);
    head.uint(static_cast<uint32_t>(strings_.size()));
    for (const std::string& text : strings_) {
        // The length goes high byte first, unlike the version above, and its two bytes hold at
        // most 65535.
        head.byte(static_cast<uint8_t>(text.size() >> 8));
        head.byte(static_cast<uint8_t>(text.size()));
        head.body_.insert(head.body_.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> file = head.body_;
    file.insert(file.end(), body_.begin(), body_.end());
    return file;
}

#include "base/Utf8Validator.h"

namespace cocos2d {

bool Utf8Validator::feed(const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (!feedByte(bytes[i])) return false;
    }
    return true;
}

void Utf8Validator::reset() { *this = Utf8Validator(form_); }

bool Utf8Validator::feedByte(std::uint8_t byte) {
    if (needed_ == 0) return startCharacter(byte);
    if (byte < lowest_ || byte > highest_) return false;
    if (lead_ == 0xED && needed_ == 2) highSurrogate_ = byte >= 0xA0 && byte <= 0xAF;
    needed_ -= 1;
    lowest_ = 0x80;
    highest_ = 0xBF;
    return true;
}

// The lead byte sets how many continuation bytes follow and, for the leads
// whose next byte could make an overlong form, a surrogate or a value past
// U+10FFFF, the narrower range of that next byte. WTF-8 takes a surrogate
// after ED, but no low one right after a high one: the two are one character.
bool Utf8Validator::startCharacter(std::uint8_t byte) {
    const bool afterHighSurrogate = highSurrogate_;
    highSurrogate_ = false;
    lead_ = byte;
    if (byte < 0x80) return true;
    if (byte < 0xC2) return false;
    if (byte < 0xE0) {
        needed_ = 1;
    } else if (byte < 0xF0) {
        needed_ = 2;
        if (byte == 0xE0) lowest_ = 0xA0;
        if (byte == 0xED) highest_ = form_ == TextForm::UTF8 ? 0x9F : afterHighSurrogate ? 0xAF : 0xBF;
    } else if (byte < 0xF5) {
        needed_ = 3;
        if (byte == 0xF0) lowest_ = 0x90;
        if (byte == 0xF4) highest_ = 0x8F;
    } else {
        return false;
    }
    return true;
}

} // namespace cocos2d

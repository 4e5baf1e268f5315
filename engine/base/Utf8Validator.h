#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// Checks UTF-8 text that arrives in pieces, a character possibly split
// between them: the first byte that cannot continue well-formed text (a
// stray or missing continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF) fails it at once.
class Utf8Validator {
public:
    // Whether the text read so far, these bytes included, can still be well-formed.
    bool feed(const std::uint8_t* bytes, std::size_t length);
    // Whether the text read so far ends on a whole character.
    bool atCharacterEnd() const { return needed_ == 0; }
    void reset();

private:
    bool feedByte(std::uint8_t byte);
    bool startCharacter(std::uint8_t byte);

    int needed_ = 0;
    // The range the next continuation byte must fall in.
    std::uint8_t lowest_ = 0x80;
    std::uint8_t highest_ = 0xBF;
};

} // namespace cocos2d

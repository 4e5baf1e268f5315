#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// Which text counts as well-formed.
enum class TextForm {
    // UTF-8: no surrogates.
    UTF8,
    // WTF-8, the form of a script string's text: UTF-8 that also holds lone
    // surrogates, each as the three bytes its value would take (a pair is
    // the four bytes of its character, never two such sequences).
    WTF8,
};

// Checks UTF-8 (or WTF-8) text that arrives in pieces, a character possibly
// split between them: the first byte that cannot continue well-formed text
// (a stray or missing continuation byte, an overlong form, a surrogate where
// the form has none, a value above U+10FFFF) fails it at once.
class Utf8Validator {
public:
    explicit Utf8Validator(TextForm form = TextForm::UTF8) : form_(form) {}

    // Whether the text read so far, these bytes included, can still be well-formed.
    bool feed(const std::uint8_t* bytes, std::size_t length);
    // Whether the text read so far ends on a whole character.
    bool atCharacterEnd() const { return needed_ == 0; }
    // Starts again, as if no text had been read.
    void reset();

private:
    bool feedByte(std::uint8_t byte);
    bool startCharacter(std::uint8_t byte);

    TextForm form_;
    int needed_ = 0;
    // The range the next continuation byte must fall in.
    std::uint8_t lowest_ = 0x80;
    std::uint8_t highest_ = 0xBF;
    // The lead byte of the last character begun.
    std::uint8_t lead_ = 0;
    // The last character begun is a high surrogate (WTF-8 only).
    bool highSurrogate_ = false;
};

} // namespace cocos2d

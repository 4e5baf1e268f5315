/*
 * Turns the bytes of an XML document into UTF-8 text with uniform line ends. decodeXml settles the
 * encoding from the caller's name, the byte-order mark and the declaration, then runs one of three
 * decoding loops. They all write through one Decoder, which carries the line count and the
 * carriage-return state from character to character. The first failure ends the decoding, and its
 * reason goes to the caller's failure string.
 */
#include "files/XmlEncoding.h"

#include "base/UTF8.h"
#include "base/Utf8Validator.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace cocos2d {

namespace {

// Unknown is what encodingNamed gives for a name outside the table; decodeXml turns it into a
// failure.
enum class Encoding { Utf8, Utf16BigEndian, Utf16LittleEndian, Latin1, Windows1252, Ascii, Unknown };

struct EncodingName {
    const char* name;
    Encoding encoding;
};

// Compared without case, with '_' read as '-'; UTF-16 is read only after its
// byte-order mark.
constexpr EncodingName encodingNames[] = {
    {"utf-8", Encoding::Utf8},
    {"iso-8859-1", Encoding::Latin1},
    {"iso8859-1", Encoding::Latin1},
    {"latin-1", Encoding::Latin1},
    {"latin1", Encoding::Latin1},
    {"l1", Encoding::Latin1},
    {"windows-1252", Encoding::Windows1252},
    {"cp1252", Encoding::Windows1252},
    {"us-ascii", Encoding::Ascii},
    {"ascii", Encoding::Ascii},
};

// Windows-1252's characters for the bytes 0x80 to 0x9F; 0 for the five bytes
// it leaves without one.
constexpr char16_t windows1252Controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

const unsigned char utf8Mark[] = {0xEF, 0xBB, 0xBF};

// ISO_8859_1 becomes iso-8859-1. The cast to unsigned char is needed because tolower is undefined
// for negative values other than EOF.
std::string lowerName(const std::string& name) {
    std::string lower;
    for (const char c : name) lower += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// These names are absent from encodingNames, so they are recognised here: decodeXml accepts them
// after a UTF-16 mark and otherwise words its failure by them.
bool isUtf16Name(const std::string& name) {
    const std::string lower = lowerName(name);
    return lower == "utf-16" || lower == "utf-16le" || lower == "utf-16be";
}

Encoding encodingNamed(const std::string& name) {
    const std::string lower = lowerName(name);
    for (const EncodingName& known : encodingNames) {
        if (lower == known.name) return known.encoding;
    }
    return Encoding::Unknown;
}

bool startsWith(const char* bytes, size_t size, const unsigned char* prefix, size_t length) {
    return size >= length && std::memcmp(bytes, prefix, length) == 0;
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The encoding that the XML declaration at the start of the text names,
// however long the declaration; empty when there is no declaration or it
// names none.
std::string declaredEncoding(const char* text, size_t size) {
    // The white space after the first five characters is required, so that an instruction whose
    // target merely begins with xml is not taken for the declaration.
    if (size < 6 || std::memcmp(text, "<?xml", 5) != 0 || !isXmlSpace(text[5])) return std::string();
    const std::string_view whole(text, size);
    // The view avoids copying the whole document: only the part before the closing mark becomes a
    // string, or everything when there is no such mark.
    const std::string declaration(whole.substr(0, whole.find("?>")));
    size_t at = declaration.find("encoding");
    if (at == std::string::npos) return std::string();
    at += std::strlen("encoding");
    while (at < declaration.size() && isXmlSpace(declaration[at])) ++at;
    if (at >= declaration.size() || declaration[at] != '=') return std::string();
    ++at;
    while (at < declaration.size() && isXmlSpace(declaration[at])) ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::string();
    // The value ends at the same kind of quote that opened it. Its case is kept, since lowerName
    // evens that out later.
    const size_t close = declaration.find(declaration[at], at + 1);
    return close == std::string::npos ? std::string() : declaration.substr(at + 1, close - at - 1);
}

// The number is padded to four digits, as in U+0000. Even eight digits would fit the buffer.
std::string characterName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(character));
    return name;
}

// Writes characters as UTF-8, making line ends line feeds and refusing
// characters that XML does not allow; counts lines for the failure.
class Decoder {
public:
    Decoder(std::string* text, std::string* failure) : text_(text), failure_(failure) {}

    // The input a, CR, LF, CR, b is written as a, LF, LF, b: the first CR writes a line feed, the
    // LF after it is swallowed, and the second CR writes another. line_ then stands at 3.
    bool put(char32_t character) {
        if (character >= 0x20 && character < 0x80) {
            // Cleared on this short path too; otherwise a line feed after CR and a letter would be
            // swallowed as if it followed the CR directly.
            afterReturn_ = false;
            text_->push_back(static_cast<char>(character));
            return true;
        }
        if (!isXmlCharacter(character)) return fail(characterName(character) + ", a character XML does not allow");
        // Saved before the next statement overwrites it with the state for the character to come.
        const bool afterReturn = afterReturn_;
        afterReturn_ = character == '\r';
        if (character == '\n' && afterReturn) return true;
        if (character == '\r' || character == '\n') {
            ++line_;
            text_->push_back('\n');
        } else {
            appendUtf8(*text_, character);
        }
        return true;
    }

    // The bytes of a character of UTF-8 already checked (not a line end),
    // copied as they are.
    void putBytes(const char* bytes, size_t length) {
        afterReturn_ = false;
        text_->append(bytes, length);
    }

    // Returns false so that callers can return its result directly. The line is the one reached in
    // decoding, counted from 1.
    bool fail(const std::string& what) {
        *failure_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }

private:
    std::string* text_;
    std::string* failure_;
    int line_ = 1;
    bool afterReturn_ = false;
};

// ASCII bytes go through put, which handles controls and line ends; longer sequences are checked
// here and copied without being decoded.
bool decodeUtf8(const char* bytes, size_t size, Decoder& decoder) {
    Utf8Validator validator;
    for (size_t at = 0; at < size; ++at) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte < 0x80) {
            if (!decoder.put(byte)) return false;
            continue;
        }
        // A sequence: checked whole, U+FFFE and U+FFFF refused, copied as it is.
        size_t end = at + 1;
        while (end < size && (static_cast<std::uint8_t>(bytes[end]) & 0xC0) == 0x80) ++end;
        // One validator serves each sequence in turn, so the state of the last one must not carry
        // over.
        validator.reset();
        const auto* sequence = reinterpret_cast<const std::uint8_t*>(bytes + at);
        if (!validator.feed(sequence, end - at) || !validator.atCharacterEnd() || end - at > 4) {
            // A lone surrogate kept as its three bytes (a script's text):
            // put refuses it as a character XML does not allow.
            const char16_t surrogate = end - at == 3 ? surrogateAt(bytes, size, at) : 0;
            return surrogate ? decoder.put(surrogate) : decoder.fail("bytes that are not UTF-8");
        }
        // These two are valid UTF-8 (EF BF BE and EF BF BF), so the validator does not stop them,
        // and putBytes checks nothing. put refuses them and names them in the failure.
        if (end - at == 3 && sequence[0] == 0xEF && sequence[1] == 0xBF && sequence[2] >= 0xBE) {
            return decoder.put(sequence[2] == 0xBE ? 0xFFFE : 0xFFFF);
        }
        decoder.putBytes(bytes + at, end - at);
        // One short of the end, because the loop adds 1.
        at = end - 1;
    }
    return true;
}

bool decodeUtf16(const char* bytes, size_t size, bool bigEndian, Decoder& decoder) {
    if (size % 2 != 0) return decoder.fail("an odd number of bytes of UTF-16");
    const auto unitAt = [&](size_t at) {
        const auto first = static_cast<std::uint8_t>(bytes[at]);
        const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
        // The bytes 20 AC give U+20AC in big-endian order and U+AC20 in little-endian order.
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    for (size_t at = 0; at < size; at += 2) {
        const char16_t unit = unitAt(at);
        char32_t character = unit;
        // At least four bytes must remain, or reading the second unit would run past the end.
        if (unit >= 0xD800 && unit <= 0xDBFF && size - at >= 4) {
            const char16_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
                character = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // A high surrogate without its partner still has its own value here, so it is caught
        // together with a low one standing alone.
        if (character >= 0xD800 && character <= 0xDFFF) return decoder.fail("a lone surrogate of UTF-16");
        if (!decoder.put(character)) return false;
    }
    return true;
}

// A byte's value is its character in ISO-8859-1, and this loop starts from that; the other two
// encodings differ only from 0x80 up.
bool decodeSingleBytes(const char* bytes, size_t size, Encoding encoding, Decoder& decoder) {
    for (size_t at = 0; at < size; ++at) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        char32_t character = byte;
        if (byte >= 0x80 && encoding == Encoding::Ascii) return decoder.fail("a byte that US-ASCII does not have");
        if (byte >= 0x80 && byte < 0xA0 && encoding == Encoding::Windows1252) {
            // The condition above keeps the index within 0 to 31. Byte 0x80 gives U+20AC, while
            // 0x81 finds 0 and is refused.
            character = windows1252Controls[byte - 0x80];
            if (character == 0) return decoder.fail("a byte that Windows-1252 does not have");
        }
        if (!decoder.put(character)) return false;
    }
    return true;
}

} // namespace

// The gaps between the ranges leave out the surrogates, U+FFFE and U+FFFF. XmlText applies the
// same test to numeric character references.
bool isXmlCharacter(char32_t character) {
    return character == '\t' || character == '\n' || character == '\r' || (character >= 0x20 && character <= 0xD7FF) ||
           (character >= 0xE000 && character <= 0xFFFD) || (character >= 0x10000 && character <= 0x10FFFF);
}

// After false, text may hold the characters decoded before the failure.
bool decodeXml(const char* bytes, size_t size, const std::string& encoding, std::string* text, std::string* failure) {
    text->clear();
    // A first estimate only: a single byte can become up to three in UTF-8, and the string then
    // grows.
    text->reserve(size);
    Decoder decoder(text, failure);
    const unsigned char bigEndianMark[] = {0xFE, 0xFF};
    const unsigned char littleEndianMark[] = {0xFF, 0xFE};
    const bool bigEndian = startsWith(bytes, size, bigEndianMark, 2);
    // A name from the caller rules out this branch, so UTF-16 is recognised only when none is
    // given.
    if (encoding.empty() && (bigEndian || startsWith(bytes, size, littleEndianMark, 2))) {
        if (!decodeUtf16(bytes + 2, size - 2, bigEndian, decoder)) return false;
        // The declaration can be searched only after decoding, as declaredEncoding compares single
        // bytes.
        const std::string declared = declaredEncoding(text->data(), text->size());
        return declared.empty() || isUtf16Name(declared) ||
               decoder.fail("a byte-order mark of UTF-16 before a declaration of " + declared);
    }
    // The mark is skipped even when the caller names another encoding, so it never reaches the
    // text.
    const bool utf8Marked = startsWith(bytes, size, utf8Mark, sizeof(utf8Mark));
    if (utf8Marked) {
        bytes += sizeof(utf8Mark);
        size -= sizeof(utf8Mark);
    }
    const std::string declared = declaredEncoding(bytes, size);
    // The caller's name wins over the declaration, and UTF-8 stands in when neither gives one.
    const std::string name = !encoding.empty() ? encoding : !declared.empty() ? declared : "UTF-8";
    const Encoding chosen = encodingNamed(name);
    if (chosen == Encoding::Unknown) {
        *failure = "the encoding \"" + name + "\", which is not read (" +
                   (isUtf16Name(name) ? "UTF-16 needs a byte-order mark" : "only UTF-8, UTF-16, ISO-8859-1, "
                                                                            "Windows-1252 and US-ASCII are") +
                   ")";
        return false;
    }
    // Only a declaration can lead here, since the caller gave no name and the default is UTF-8;
    // declared is therefore not empty in the message.
    if (utf8Marked && encoding.empty() && chosen != Encoding::Utf8) {
        return decoder.fail("a byte-order mark of UTF-8 before a declaration of " + declared);
    }
    return chosen == Encoding::Utf8 ? decodeUtf8(bytes, size, decoder)
                                    : decodeSingleBytes(bytes, size, chosen, decoder);
}

} // namespace cocos2d

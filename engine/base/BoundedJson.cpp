/*
 * Reads JSON text and reports each value to a handler as it is met, without building a document.
 * The reader moves one offset forward through the text, and a list of open containers takes the
 * place of recursion, so nesting is bounded by maxDepth and not by the call stack. Every reading
 * method returns false to stop; the failure's code and offset are by then in the result. Strings
 * are checked as UTF-8 and unescaped into one reused buffer, while numbers are passed on as their
 * characters.
 */
#include "base/BoundedJson.h"

#include "base/UTF8.h"
#include "base/Utf8Validator.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace cocos2d {

namespace {

using rapidjson::ParseErrorCode;
using rapidjson::SizeType;

// Bytes are read as 0 to 255, so -1 cannot be mistaken for one, not even for 0xFF.
constexpr int endOfText = -1;

bool isDigit(int c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A byte a string holds as it is: no quote, backslash or control character.
bool isPlain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

// The character a one-letter escape (\n) stands for; 0 for no such escape.
char escapedCharacter(int letter) {
    // The two strings pair up by position: 'n' is at index 5 here, and the line feed is at index 5
    // below.
    constexpr std::string_view letters = "\"\\/bfnrt";
    constexpr std::string_view meanings = "\"\\/\b\f\n\r\t";
    const std::size_t found = letter < 0 ? std::string_view::npos : letters.find(char(letter));
    return found == std::string_view::npos ? 0 : meanings[found];
}

// Each half of the surrogates spans 0x400 units: high ones from 0xD800 to 0xDBFF, low ones from
// 0xDC00 to 0xDFFF.
bool isSurrogate(unsigned unit, unsigned first) { return unit >= first && unit <= first + 0x3FF; }

// One reading. Containers are kept on a list of their own, not on the call
// stack: each step reads one value, name or separator.
class BoundedJsonReader {
public:
    BoundedJsonReader(const char* text, std::size_t size, std::size_t maxDepth, JsonHandler& handler, TextForm form)
        : text_(text), size_(size), maxDepth_(maxDepth), handler_(handler), form_(form) {}

    rapidjson::ParseResult read() {
        readText();
        return result_;
    }

private:
    // An open container and how many of its values (members, for an object) are complete.
    struct Level {
        bool object;
        SizeType count;
    };

    bool readText() {
        // Lengths and counts reach the handler as SizeType, so a text longer than that type can
        // express is refused before any narrowing cast.
        if (size_ > std::numeric_limits<SizeType>::max()) return fail(rapidjson::kParseErrorTermination, 0);
        skipSpace();
        if (peek() == endOfText) return fail(rapidjson::kParseErrorDocumentEmpty, at_);
        // A plain root value leaves open_ empty and skips the loop; a container root is stepped
        // through until its own closing empties the list.
        bool going = value();
        while (going && !open_.empty()) going = step();
        if (!going) return false;
        skipSpace();
        return peek() == endOfText || fail(rapidjson::kParseErrorDocumentRootNotSingular, at_);
    }

    int peek() const { return at_ < size_ ? static_cast<unsigned char>(text_[at_]) : endOfText; }

    void skipSpace() {
        while (at_ < size_ && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Returns false so that callers can fail and stop in one expression.
    bool fail(ParseErrorCode code, std::size_t offset) {
        result_.Set(code, offset);
        return false;
    }

    // The handler's answer; false stops the reading where it stands.
    bool heard(bool going) { return going || fail(rapidjson::kParseErrorTermination, at_); }

    // Inside the innermost open container, after its opening or a value.
    bool step() {
        skipSpace();
        // Opening a nested container may grow open_ and invalidate this reference, so level must
        // not be used after member() or value() has run.
        Level& level = open_.back();
        const char closing = level.object ? '}' : ']';
        // Only right after the opening may the closing mark or a first value come without a comma.
        if (opened_) {
            opened_ = false;
            if (peek() == closing) return close();
            return level.object ? member() : value();
        }
        // Coming back here means one more value is complete. In [1,2] the count becomes 1 at the
        // comma and 2 at the bracket, which close() then reports.
        ++level.count;
        if (peek() == closing) return close();
        if (peek() != ',') {
            return fail(level.object ? rapidjson::kParseErrorObjectMissCommaOrCurlyBracket
                                     : rapidjson::kParseErrorArrayMissCommaOrSquareBracket,
                        at_);
        }
        ++at_;
        skipSpace();
        // No closing mark is accepted after a comma: [1,] ends as an invalid value and {"a":1,} as
        // a missing name.
        return level.object ? member() : value();
    }

    bool member() {
        if (peek() != '"') return fail(rapidjson::kParseErrorObjectMissName, at_);
        if (!string(true)) return false;
        skipSpace();
        if (peek() != ':') return fail(rapidjson::kParseErrorObjectMissColon, at_);
        ++at_;
        skipSpace();
        return value();
    }

    // Reads a whole value, or opens a container.
    bool value() {
        switch (peek()) {
        case '{':
            return open(true);
        case '[':
            return open(false);
        case '"':
            return string(false);
        case 't':
            return literal("true") && heard(handler_.Bool(true));
        case 'f':
            return literal("false") && heard(handler_.Bool(false));
        case 'n':
            return literal("null") && heard(handler_.Null());
        default:
            // Anything else lands here, the end of the text included, and fails as an invalid
            // value unless it starts a number.
            return number();
        }
    }

    bool open(bool object) {
        // With a maxDepth of 2, [[1]] is read and a third bracket is refused before the handler
        // hears of it. A depth of 0 still lets plain values through.
        if (open_.size() >= maxDepth_) return fail(rapidjson::kParseErrorTermination, at_);
        // Asked before at_ moves, so a refusal by the handler is reported at the bracket itself.
        if (!heard(object ? handler_.StartObject() : handler_.StartArray())) return false;
        ++at_;
        open_.push_back({object, 0});
        opened_ = true;
        return true;
    }

    bool close() {
        const Level level = open_.back();
        // The parent is innermost again and opened_ is false, so its next step counts this
        // container as one value.
        open_.pop_back();
        ++at_;
        return heard(level.object ? handler_.EndObject(level.count) : handler_.EndArray(level.count));
    }

    bool literal(const char* word) {
        const std::string_view expected(word);
        // The length is compared first, so the view never reaches past the text. What follows the
        // word is left to the caller's next check: "truex" fails at the x.
        if (size_ - at_ < expected.size() || std::string_view(text_ + at_, expected.size()) != expected) {
            return fail(rapidjson::kParseErrorValueInvalid, at_);
        }
        at_ += expected.size();
        return true;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool number() {
        const std::size_t start = at_;
        if (peek() == '-') ++at_;
        // A leading zero ends the whole part: 012 is read as 0, and the 1 then fails as an
        // unexpected character.
        if (peek() == '0') {
            ++at_;
        } else if (isDigit(peek())) {
            skipDigits();
        } else {
            return fail(rapidjson::kParseErrorValueInvalid, at_);
        }
        if (peek() == '.') {
            ++at_;
            if (!isDigit(peek())) return fail(rapidjson::kParseErrorNumberMissFraction, at_);
            skipDigits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!isDigit(peek())) return fail(rapidjson::kParseErrorNumberMissExponent, at_);
            skipDigits();
        }
        // The characters are not converted, so range and precision are left to the handler.
        return heard(handler_.RawNumber(text_ + start, static_cast<SizeType>(at_ - start), true));
    }

    void skipDigits() {
        while (isDigit(peek())) ++at_;
    }

    bool string(bool key) {
        // Kept at the opening quote, where a string that never ends is reported.
        const std::size_t start = at_++;
        decoded_.clear();
        Utf8Validator utf8(form_);
        for (;;) {
            const std::size_t run = at_;
            while (at_ < size_ && isPlain(text_[at_])) ++at_;
            // The run is checked before it is appended; a bad byte is reported at the start of its
            // run, not at the byte.
            if (!utf8.feed(reinterpret_cast<const std::uint8_t*>(text_ + run), at_ - run)) {
                return fail(rapidjson::kParseErrorStringInvalidEncoding, run);
            }
            decoded_.append(text_ + run, at_ - run);
            // A quote, backslash or control character may not cut a multi-byte character short. At
            // the end of the text this is skipped, so the missing quotation mark is reported
            // instead.
            if (at_ < size_ && !utf8.atCharacterEnd()) return fail(rapidjson::kParseErrorStringInvalidEncoding, at_);
            const int c = peek();
            if (c == '"') break;
            if (c == '\\') {
                if (!escape()) return false;
                // The raw text after an escape is checked afresh (in
                // WTF-8, a low surrogate may follow an escaped high one).
                utf8.reset();
                continue;
            }
            // Only the end of the text or a raw control character gets here.
            return fail(c == endOfText ? rapidjson::kParseErrorStringMissQuotationMark
                                       : rapidjson::kParseErrorStringEscapeInvalid,
                        c == endOfText ? start : at_);
        }
        ++at_;
        const auto length = static_cast<SizeType>(decoded_.size());
        const char* text = decoded_.data();
        return heard(key ? handler_.Key(text, length, true) : handler_.String(text, length, true));
    }

    bool escape() {
        const std::size_t start = at_++;
        const int c = peek();
        // After a final backslash this goes one past size_, but c is then endOfText, which has no
        // meaning as an escape, so the reading fails below.
        ++at_;
        if (c == 'u') return unicodeEscape(start);
        const char meant = escapedCharacter(c);
        if (!meant) return fail(rapidjson::kParseErrorStringEscapeInvalid, start);
        decoded_ += meant;
        return true;
    }

    // After "\u": four hex digits, joined with a following low surrogate
    // escape when they are a high surrogate.
    bool unicodeEscape(std::size_t start) {
        unsigned unit = 0;
        if (!hex4(at_, unit)) return fail(rapidjson::kParseErrorStringUnicodeEscapeInvalidHex, start);
        at_ += 4;
        unsigned low = 0;
        // The second escape is consumed only if it is a low surrogate; otherwise at_ stays before
        // it and it is read as an escape of its own.
        if (isSurrogate(unit, 0xD800) && at_ + 1 < size_ && text_[at_] == '\\' && text_[at_ + 1] == 'u' &&
            hex4(at_ + 2, low) && isSurrogate(low, 0xDC00)) {
            at_ += 6;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        // A surrogate without its partner arrives here unchanged.
        appendUtf8(decoded_, unit);
        return true;
    }

    bool hex4(std::size_t from, unsigned& out) const {
        // Comparing from with size_ first keeps the unsigned subtraction from wrapping.
        if (from > size_ || size_ - from < 4) return false;
        out = 0;
        for (std::size_t i = from; i < from + 4; ++i) {
            const int digit = hexValue(text_[i]);
            if (digit < 0) return false;
            out = out * 16 + unsigned(digit);
        }
        return true;
    }

    // The text is not copied, so it must outlive the reading.
    const char* const text_;
    const std::size_t size_;
    const std::size_t maxDepth_;
    JsonHandler& handler_;
    const TextForm form_;
    std::size_t at_ = 0;
    std::vector<Level> open_;
    // The innermost container was opened by the last step.
    bool opened_ = false;
    std::string decoded_;
    rapidjson::ParseResult result_;
};

} // namespace

rapidjson::ParseResult parseBoundedJson(const char* text, std::size_t size, std::size_t maxDepth,
                                        JsonHandler& handler, TextForm form) {
    return BoundedJsonReader(text, size, maxDepth, handler, form).read();
}

} // namespace cocos2d

/*
 * Turns the bytes of a bitmap font file, text or binary, into one BMFontData. parseBMFont() picks
 * the form from the leading bytes; parseText() splits lines into a tag and fields, parseBinary()
 * walks blocks that carry their length, and both pass each piece to a small reader that fills the
 * shared BMFontData or answers false. Tags and block types without a reader are passed over.
 * Pieces may come in any order, so the checks that need the whole file wait until the end. After a
 * failure the result may be partly filled.
 */
#include "fonts/BMFontParser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace cocos2d {

namespace {

using namespace bmfontlimits;

// Returns false so that a caller can set the reason and leave in one statement.
bool fail(std::string* error, const std::string& reason) {
    *error = reason;
    return false;
}

// ---- text form ----

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line, size_t from) {
    // For example, ` id=65 file="a b.png"` gives id the value 65 and file the value a b.png,
    // without the quotes. A key given twice keeps its last value, and trailing text without an
    // equals sign is dropped.
    std::map<std::string, std::string> fields;
    size_t at = from;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const size_t equals = line.find('=', at);
        if (equals == std::string::npos) break;
        const std::string key = line.substr(at, equals - at);
        at = equals + 1;
        std::string value;
        if (at < line.size() && line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            // A quote that is never closed takes the rest of the line as its value, which also
            // ends the loop.
            if (close == std::string::npos) {
                value = line.substr(at + 1);
                at = line.size();
            } else {
                value = line.substr(at + 1, close - at - 1);
                at = close + 1;
            }
        } else {
            const size_t end = line.find_first_of(" \t\r", at);
            value = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? line.size() : end;
        }
        fields[key] = value;
    }
    return fields;
}

// An integer field within [low, high]; false when absent or malformed.
bool intField(const std::map<std::string, std::string>& fields, const char* key, long low, long high, int* out) {
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so a value left from earlier
    // would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    // The end pointer catches trailing text, such as "12px", which stops at the p. The range is
    // tested while the value is still a long, so the narrowing to int loses nothing. On failure
    // `out` keeps what it held.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

bool readCommon(const std::map<std::string, std::string>& fields, BMFontData* font) {
    return intField(fields, "lineHeight", 1, maxMetric, &font->lineHeight) &&
           intField(fields, "base", -maxMetric, maxMetric, &font->base) &&
           intField(fields, "pages", 1, maxPages, &font->pageCount);
}

bool readPage(const std::map<std::string, std::string>& fields, BMFontData* font) {
    int id = 0;
    const auto file = fields.find("file");
    if (!intField(fields, "id", 0, maxPages - 1, &id) || file == fields.end() || file->second.empty()) return false;
    // The id is the index, so pages may come in any order: id 2 arriving first makes three
    // entries, with 0 and 1 empty until their lines are read. Entries still empty at the end are
    // refused by parseBMFont(). The range check on the id also bounds this resize.
    if (font->pages.size() <= static_cast<size_t>(id)) font->pages.resize(static_cast<size_t>(id) + 1);
    font->pages[static_cast<size_t>(id)] = file->second;
    return true;
}

bool readChar(const std::map<std::string, std::string>& fields, BMFontData* font) {
    int id = 0, x = 0, y = 0, width = 0, height = 0;
    BMFontData::Glyph glyph;
    if (!intField(fields, "id", 0, 0x10FFFF, &id) || !intField(fields, "x", 0, maxMetric, &x) ||
        !intField(fields, "y", 0, maxMetric, &y) || !intField(fields, "width", 0, maxMetric, &width) ||
        !intField(fields, "height", 0, maxMetric, &height) ||
        !intField(fields, "xoffset", -maxMetric, maxMetric, &glyph.xOffset) ||
        !intField(fields, "yoffset", -maxMetric, maxMetric, &glyph.yOffset) ||
        !intField(fields, "xadvance", -maxMetric, maxMetric, &glyph.xAdvance))
        return false;
    // The page may be left out, and the glyph then stays on page 0; a page that is given must be
    // valid.
    if (fields.count("page") && !intField(fields, "page", 0, maxPages - 1, &glyph.page)) return false;
    glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    // Tested before the insertion, so the map cannot grow past the limit. Below it, a repeated id
    // replaces the earlier glyph.
    if (font->glyphs.size() >= static_cast<size_t>(maxGlyphs)) return false;
    font->glyphs[static_cast<char32_t>(id)] = glyph;
    return true;
}

bool readKerning(const std::map<std::string, std::string>& fields, BMFontData* font) {
    int first = 0, second = 0, amount = 0;
    if (!intField(fields, "first", 0, 0x10FFFF, &first) || !intField(fields, "second", 0, 0x10FFFF, &second) ||
        !intField(fields, "amount", -maxMetric, maxMetric, &amount))
        return false;
    if (font->kerning.size() >= static_cast<size_t>(maxKerningPairs)) return false;
    font->kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
    return true;
}

bool parseText(const std::string& text, BMFontData* font, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool sawCommon = false;
    while (std::getline(lines, line)) {
        ++number;
        // The tag is the first word of the line, so for `char id=65 x=0` it is char. Blank lines
        // are skipped, but they have been counted, so the number in an error matches the file.
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        const size_t end = line.find_first_of(" \t\r", start);
        const std::string tag = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The fields start after the tag; otherwise the tag would become part of the first key, as
        // in "common lineHeight".
        const auto fields = fieldsOf(line, end == std::string::npos ? line.size() : end);
        bool ok = true;
        if (tag == "common") {
            ok = readCommon(fields, font);
            sawCommon = sawCommon || ok;
        } else if (tag == "page") {
            ok = readPage(fields, font);
        } else if (tag == "char") {
            ok = readChar(fields, font);
        } else if (tag == "kerning") {
            ok = readKerning(fields, font);
        }
        if (!ok) return fail(error, "malformed \"" + tag + "\" line " + std::to_string(number));
    }
    if (!sawCommon) return fail(error, "no \"common\" line");
    return true;
}

// ---- binary form ----

class Reader {
public:
    // A cursor over bytes it does not own, which must outlive it. The reads check no bounds:
    // callers first ask has(), or work out from the block size how much may be read.
    Reader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}
    // Subtracting avoids the wrap-around that adding a large count to at_ could cause; it relies
    // on at_ not passing size_.
    bool has(size_t count) const { return size_ - at_ >= count; }
    uint8_t u8() { return bytes_[at_++]; }
    uint16_t u16() {
        // The low byte comes first: the bytes 0x34 0x12 give 0x1234.
        const uint16_t value = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() {
        // The low half is read in a statement of its own, because C++ does not fix which operand
        // of | is evaluated first and each read moves the cursor.
        const uint32_t low = u16();
        return low | (static_cast<uint32_t>(u16()) << 16);
    }
    size_t at() const { return at_; }
    void skip(size_t count) { at_ += count; }
    const unsigned char* here() const { return bytes_ + at_; }

private:
    const unsigned char* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// The block readers take the Reader by value, so their reads do not move the caller's cursor. The
// length is checked once here for all the reads below.
bool readCommonBlock(Reader block, BMFontData* font) {
    if (!block.has(15)) return false;
    font->lineHeight = block.u16();
    font->base = block.u16();
    block.skip(4);
    font->pageCount = block.u16();
    return font->lineHeight > 0 && font->lineHeight <= maxMetric && font->pageCount >= 1 && font->pageCount <= maxPages;
}

bool readPagesBlock(Reader block, size_t size, BMFontData* font) {
    size_t used = 0;
    while (used < size) {
        const auto* start = reinterpret_cast<const char*>(block.here());
        // The names lie one after another, each ended by a zero byte, and their position is the
        // page id: "a.png" and "b.png" take 12 bytes, so `used` goes 0, 6, 12. The search is held
        // to the bytes left in the block, so a last name without its zero byte is refused.
        const void* nul = std::memchr(start, '\0', size - used);
        if (!nul || font->pages.size() >= static_cast<size_t>(maxPages)) return false;
        const size_t length = static_cast<size_t>(static_cast<const char*>(nul) - start);
        if (length == 0) return false;
        font->pages.emplace_back(start, length);
        block.skip(length + 1);
        used += length + 1;
    }
    return true;
}

bool readCharsBlock(Reader block, size_t size, BMFontData* font) {
    constexpr size_t record = 20;
    // A whole number of records is required, so the loop can read without asking has(): 40 bytes
    // are two glyphs. The reads below must keep their order and add up to the record, 4 + 8 + 6 +
    // 1 + 1 = 20.
    if (size % record != 0 || size / record > static_cast<size_t>(maxGlyphs)) return false;
    for (size_t i = 0; i < size / record; ++i) {
        const uint32_t id = block.u32();
        BMFontData::Glyph glyph;
        const float x = block.u16(), y = block.u16(), width = block.u16(), height = block.u16();
        glyph.rect = Rect(x, y, width, height);
        glyph.xOffset = block.i16();
        glyph.yOffset = block.i16();
        glyph.xAdvance = block.i16();
        glyph.page = block.u8();
        block.skip(1);
        if (id > 0x10FFFF || glyph.page >= maxPages) return false;
        font->glyphs[static_cast<char32_t>(id)] = glyph;
    }
    return true;
}

bool readKerningBlock(Reader block, size_t size, BMFontData* font) {
    constexpr size_t record = 10;
    // As with the glyphs, the size settles how often the loop may read; a record is 4 + 4 + 2
    // bytes. The two ids are read in separate statements to keep their order.
    if (size % record != 0 || size / record > static_cast<size_t>(maxKerningPairs)) return false;
    for (size_t i = 0; i < size / record; ++i) {
        const uint32_t first = block.u32();
        const uint32_t second = block.u32();
        font->kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = block.i16();
    }
    return true;
}

bool parseBinary(const unsigned char* bytes, size_t size, BMFontData* font, std::string* error) {
    if (size < 4 || bytes[3] != 3) return fail(error, "binary form of a version other than 3");
    Reader reader(bytes, size);
    reader.skip(4);
    bool sawCommon = false;
    while (reader.has(1)) {
        // A block header is one byte of type and four of length, so a remainder of one to four
        // bytes cannot be a block.
        if (!reader.has(5)) return fail(error, "truncated block header");
        const uint8_t type = reader.u8();
        const uint32_t length = reader.u32();
        // Must come before the block's own Reader is made, since that one takes the length as its
        // bound.
        if (!reader.has(length)) return fail(error, "block " + std::to_string(type) + " runs past the end");
        Reader block(reader.here(), length);
        bool ok = true;
        if (type == 2) {
            ok = readCommonBlock(block, font);
            sawCommon = sawCommon || ok;
        } else if (type == 3) {
            ok = readPagesBlock(block, length, font);
        } else if (type == 4) {
            ok = readCharsBlock(block, length, font);
        } else if (type == 5) {
            ok = readKerningBlock(block, length, font);
        }
        if (!ok) return fail(error, "malformed block " + std::to_string(type));
        // Moves on by the stated length, however much the block's reader used. This also steps
        // over unknown types and over extra bytes at the end of a common block.
        reader.skip(length);
    }
    if (!sawCommon) return fail(error, "no common block");
    return true;
}

} // namespace

bool parseBMFont(const unsigned char* bytes, size_t size, BMFontData* font, std::string* error) {
    *font = BMFontData();
    // The size is tested first so that the comparison stays within the bytes. Whatever does not
    // start with these three letters is read as text.
    const bool binary = size >= 3 && std::memcmp(bytes, "BMF", 3) == 0;
    const bool read = binary ? parseBinary(bytes, size, font, error)
                             : parseText(std::string(reinterpret_cast<const char*>(bytes), size), font, error);
    if (!read) return false;
    // Gaps count here too: text pages with ids 0 and 2 make three entries and match a count of 3.
    // The loop that follows finds the empty one.
    if (font->pages.size() != static_cast<size_t>(font->pageCount)) return fail(error, "pages do not match their count");
    for (const std::string& page : font->pages)
        if (page.empty()) return fail(error, "a page without a file");
    // Waits until here because a text file may list characters before its common line, when the
    // count is not yet known.
    for (const auto& entry : font->glyphs)
        if (entry.second.page >= font->pageCount) return fail(error, "a character on a page that does not exist");
    return true;
}

} // namespace cocos2d

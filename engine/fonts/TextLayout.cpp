/*
 * Turns text into placed letters in two stages: break it into lines, then position the lines.
 * layOutText first asks the font for each character's glyph, since LineBreaker measures with those
 * advances. LineBreaker splits the text at newlines, wraps each paragraph and returns lines
 * holding indices into the shared letter array, with pen positions counted from the line's own
 * left edge. Alignment is added only when all lines are known, because the widest line can set the
 * content width.
 */
#include "fonts/TextLayout.h"

#include <algorithm>

namespace cocos2d {

namespace {

bool isSpace(char32_t character) { return character == U' ' || character == U'\t' || character == 0x3000; }

float alignmentShare(int alignment) { return alignment == 1 ? 0.5f : (alignment == 2 ? 1.0f : 0.0f); }

// The characters of one line (indices into the text) with their pen x.
struct Line {
    std::vector<size_t> indices;
    std::vector<float> pens;
    float width = 0.0f;
};

// Holds references to the caller's text, letters, font and settings, so it must not outlive them.
// run() moves its lines out and is meant to be called once.
class LineBreaker {
public:
    LineBreaker(const std::u32string& text, std::vector<PlacedLetter>& letters, GlyphSource& font,
                const LayoutSettings& settings)
        : text_(text), letters_(letters), font_(font), settings_(settings) {}

    std::vector<Line> run() {
        size_t start = 0;
        // Runs one step past the end so that the last paragraph is closed like the others. "a\n"
        // therefore gives two lines, the second one empty.
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i == text_.size() || text_[i] == U'\n') {
                wrapParagraph(start, i);
                start = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    // `previous` is read only when `first` is false: at index 0 the callers pass 0 - 1, which
    // wraps round to a huge size_t.
    float advanceOf(size_t index, size_t previous, bool first) const {
        const PlacedLetter& letter = letters_[index];
        if (!letter.hasGlyph) return 0.0f;
        float advance = letter.glyph.advance + settings_.additionalKerning;
        if (!first) advance += font_.kerning(text_[previous], text_[index]);
        return advance;
    }

    bool mayBreakBefore(size_t index) const {
        if (settings_.breakWithoutSpace) return true;
        const char32_t previous = text_[index - 1];
        return isSpace(previous) || breaksAnywhere(previous) || breaksAnywhere(text_[index]);
    }

    // The line [from, to) measured, trailing spaces left out of its width.
    Line measure(size_t from, size_t to) const {
        Line line;
        float pen = 0.0f;
        for (size_t i = from; i < to; ++i) {
            line.indices.push_back(i);
            line.pens.push_back(pen);
            pen += advanceOf(i, i - 1, i == from);
            // Trailing spaces still get pens, but the width stops after the last other character,
            // so they don't shift centred or right-aligned lines.
            if (!isSpace(text_[i])) line.width = pen;
        }
        return line;
    }

    void wrapParagraph(size_t from, size_t to) {
        if (settings_.wrapWidth <= 0.0f) {
            lines_.push_back(measure(from, to));
            return;
        }
        size_t lineStart = from;
        float pen = 0.0f;
        for (size_t i = from; i < to; ++i) {
            const float advance = advanceOf(i, i - 1, i == lineStart);
            // A space never overflows, so spaces hang past the wrap width, and a line's first
            // character stays even when it alone is too wide. Without that second rule the loop
            // would produce empty lines.
            const bool overflows = i > lineStart && !isSpace(text_[i]) && pen + advance > settings_.wrapWidth;
            if (overflows) {
                size_t breakAt = i;
                while (breakAt > lineStart + 1 && !mayBreakBefore(breakAt)) --breakAt;
                // The search back found no allowed place, so a word longer than the line is cut
                // just before the character that overflowed.
                if (!mayBreakBefore(breakAt)) breakAt = i;
                lines_.push_back(measure(lineStart, breakAt));
                while (breakAt < to && isSpace(text_[breakAt])) ++breakAt;
                lineStart = breakAt;
                // The scan resumes at the new line's start, which may lie before the overflowing
                // character; letters carried over are measured again from pen 0.
                i = breakAt;
                pen = 0.0f;
                if (i >= to) return;
                pen += advanceOf(i, i - 1, true);
                continue;
            }
            pen += advance;
        }
        lines_.push_back(measure(lineStart, to));
    }

    const std::u32string& text_;
    std::vector<PlacedLetter>& letters_;
    GlyphSource& font_;
    const LayoutSettings& settings_;
    std::vector<Line> lines_;
};

} // namespace

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

TextLayoutResult layOutText(const std::u32string& text, GlyphSource& font, const LayoutSettings& settings) {
    TextLayoutResult result;
    result.letters.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        result.letters[i].character = text[i];
        if (text[i] != U'\n') result.letters[i].hasGlyph = font.glyphFor(text[i], &result.letters[i].glyph);
    }
    // The breaker would give one empty line for empty text; skipping it keeps the line count at 0.
    const std::vector<Line> lines = text.empty() ? std::vector<Line>() : LineBreaker(text, result.letters, font, settings).run();
    const float lineHeight = settings.lineHeight > 0.0f ? settings.lineHeight : font.lineHeight();
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    result.lineCount = static_cast<int>(lines.size());
    result.textSize = Size(widest, lineHeight * static_cast<float>(lines.size()));
    result.contentSize = Size(settings.dimensions.width > 0.0f ? settings.dimensions.width : widest,
                              settings.dimensions.height > 0.0f ? settings.dimensions.height : result.textSize.height);
    const float spareHeight = result.contentSize.height - result.textSize.height;
    // y grows upwards, so the block hangs from `top`. With a height of 100, text 40 high and
    // centring, the spare 60 is halved and the first line's top is at 70. Text taller than the box
    // makes the spare negative and, when centred, sticks out at both ends.
    const float top = result.contentSize.height -
                      (settings.dimensions.height > 0.0f ? spareHeight * alignmentShare(static_cast<int>(settings.vAlignment)) : 0.0f);
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const float left = (result.contentSize.width - line.width) * alignmentShare(static_cast<int>(settings.hAlignment));
        const float lineTop = top - lineHeight * static_cast<float>(row);
        result.lastBaseline = lineTop - font.baselineFromTop();
        for (size_t k = 0; k < line.indices.size(); ++k) {
            PlacedLetter& letter = result.letters[line.indices[k]];
            letter.origin = Vec2(left + line.pens[k], lineTop);
            letter.line = static_cast<int>(row);
        }
    }
    return result;
}

} // namespace cocos2d

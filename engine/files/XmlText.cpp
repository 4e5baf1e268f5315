#include "files/XmlText.h"

#include "files/XmlEncoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

namespace {

constexpr size_t npos = std::string::npos;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isAllSpace(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isXmlSpace(c); });
}

bool startsWithAt(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Whether the text between '&' and ';' names a character XML allows: one of
// the five predefined entities, or a decimal or hexadecimal reference.
bool isKnownReference(const std::string& name) {
    static const char* const predefined[] = {"amp", "lt", "gt", "quot", "apos"};
    for (const char* entity : predefined) {
        if (name == entity) return true;
    }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hexadecimal = name[1] == 'x';
    const std::string digits = name.substr(hexadecimal ? 2 : 1);
    const char* allowed = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(allowed) != std::string::npos) return false;
    return isXmlCharacter(static_cast<char32_t>(std::strtoul(digits.c_str(), nullptr, hexadecimal ? 16 : 10)));
}

// What a tag is, for the white space before it.
enum class Tag { None, Start, End, Empty };

// One pass over the document's characters, writing what tinyxml2 is to read.
class Preparer {
public:
    Preparer(const std::string& source, int depthLimit, PreparedXml* prepared, std::string* failure)
        : in_(source), out_(prepared->text), depth_(prepared->depth), overLimit_(prepared->overLimit),
          depthLimit_(depthLimit), failure_(failure) {}

    bool run() {
        out_.clear();
        out_.reserve(in_.size() + in_.size() / 16);
        while (at_ < in_.size()) {
            if (!(in_[at_] == '<' ? markup() : characterData())) return false;
        }
        if (!rootSeen_) return fail("no root element");
        return open_ == 0 || fail("the root element is not closed");
    }

private:
    bool markup() {
        if (startsWithAt(in_, at_, "<?")) return instruction();
        if (startsWithAt(in_, at_, "<!--")) return comment();
        if (startsWithAt(in_, at_, "<![CDATA[")) return characterSection();
        if (startsWithAt(in_, at_, "<!DOCTYPE")) return documentType();
        if (startsWithAt(in_, at_, "<!")) return fail("markup that XML does not have");
        return tag();
    }

    // A processing instruction says nothing to the readers: it goes.
    bool instruction() {
        const size_t end = instructionEnd(at_);
        if (end == npos) return false;
        drop(end);
        return true;
    }

    bool comment() {
        const size_t end = commentEnd(at_);
        if (end == npos) return false;
        drop(end);
        return true;
    }

    // Where the processing instruction at `from` ends, past its "?>"; npos
    // (and the failure) when it is not one XML allows there. The declaration
    // (read already for the encoding) is one, at the start only.
    size_t instructionEnd(size_t from) {
        const size_t close = in_.find("?>", from + 2);
        if (close == npos) return refuse(from, "a processing instruction that is not closed");
        size_t nameEnd = from + 2;
        while (nameEnd < close && !isXmlSpace(in_[nameEnd])) ++nameEnd;
        std::string target = in_.substr(from + 2, nameEnd - from - 2);
        std::transform(target.begin(), target.end(), target.begin(), [](char c) { return c | 0x20; });
        if (target.empty()) return refuse(from, "a processing instruction without a target");
        if (target == "xml" && from != 0) return refuse(from, "an XML declaration that is not at the start");
        return close + 2;
    }

    // Where the comment at `from` ends, past its "-->"; npos (and the
    // failure) when it is not closed or holds "--".
    size_t commentEnd(size_t from) {
        const size_t end = in_.find("--", from + 4);
        if (end == npos || !startsWithAt(in_, end, "-->")) {
            return refuse(from, "a comment that is not closed, or holds \"--\"");
        }
        return end + 3;
    }

    // The section's characters join the element's text as escaped text.
    bool characterSection() {
        if (open_ == 0) return fail("a CDATA section outside the root element");
        const size_t start = at_ + std::strlen("<![CDATA[");
        const size_t end = in_.find("]]>", start);
        if (end == std::string::npos) return fail("a CDATA section that is not closed");
        for (size_t i = start; i < end; ++i) {
            switch (in_[i]) {
            case '&': run_ += "&amp;"; break;
            case '<': run_ += "&lt;"; break;
            case '>': run_ += "&gt;"; break;
            default: run_ += in_[i];
            }
        }
        at_ = end + 3;
        return true;
    }

    // The document type, before the root element, says nothing to the
    // readers: it goes. Its literals and its internal subset are read by
    // XML's grammar, so that a quote or a bracket inside a literal, a comment
    // or an instruction neither ends it nor hides its end.
    bool documentType() {
        if (rootSeen_ || typeSeen_) return fail("a document type that is not before the root element");
        typeSeen_ = true;
        size_t i = at_ + std::strlen("<!DOCTYPE");
        while (i != npos && i < in_.size() && in_[i] != '>') {
            if (in_[i] == '"' || in_[i] == '\'') {
                i = literalEnd(i);
            } else if (in_[i] == '[') {
                i = subsetEnd(i + 1);
                if (i == npos) return false;
                while (i < in_.size() && isXmlSpace(in_[i])) ++i;
                if (i < in_.size() && in_[i] != '>') return failAt(i, "text after a document type's subset");
            } else {
                ++i;
            }
        }
        if (i == npos || i >= in_.size()) return fail("a document type that is not closed");
        drop(i + 1);
        return true;
    }

    // Where the quoted literal at `from` ends, past its closing quote; npos
    // when it is not closed.
    size_t literalEnd(size_t from) const {
        const size_t close = in_.find(in_[from], from + 1);
        return close == npos ? npos : close + 1;
    }

    // Where the internal subset that starts at `from` ends, past its "]": it
    // holds white space, comments, processing instructions, parameter-entity
    // references and declarations of elements, attribute lists and
    // notations. Entity declarations are refused, as nothing here would
    // expand what they declare.
    size_t subsetEnd(size_t from) {
        size_t i = from;
        while (i != npos && i < in_.size()) {
            if (isXmlSpace(in_[i])) {
                ++i;
            } else if (in_[i] == ']') {
                return i + 1;
            } else if (startsWithAt(in_, i, "<?")) {
                i = instructionEnd(i);
            } else if (startsWithAt(in_, i, "<!--")) {
                i = commentEnd(i);
            } else if (startsWithAt(in_, i, "<!ENTITY")) {
                return refuse(i, "an entity declaration, which is not read");
            } else if (startsWithAt(in_, i, "<!ELEMENT") || startsWithAt(in_, i, "<!ATTLIST") ||
                       startsWithAt(in_, i, "<!NOTATION")) {
                i = declarationEnd(i);
            } else if (in_[i] == '%') {
                i = referenceEnd(i);
            } else {
                return refuse(i, "markup that a document type's subset does not have");
            }
        }
        return i == npos ? npos : refuse(from, "a document type's subset that is not closed");
    }

    // Where the markup declaration at `from` ends, past its '>', which may
    // stand inside its quoted literals.
    size_t declarationEnd(size_t from) {
        for (size_t i = from + 2; i < in_.size(); ++i) {
            if (in_[i] == '>') return i + 1;
            if (in_[i] == '<') return refuse(i, "'<' inside a declaration");
            if (in_[i] == '"' || in_[i] == '\'') {
                i = literalEnd(i);
                if (i == npos) break;
                --i;
            }
        }
        return refuse(from, "a declaration that is not closed");
    }

    // Where the parameter-entity reference ("%name;") at `from` ends.
    size_t referenceEnd(size_t from) {
        size_t i = from + 1;
        while (i < in_.size() && !isXmlSpace(in_[i]) && std::strchr("%&;<>[]\"'", in_[i]) == nullptr) ++i;
        if (i == from + 1 || i >= in_.size() || in_[i] != ';') return refuse(from, "a '%' that starts no reference");
        return i + 1;
    }

    // A start, end or empty-element tag, copied as it is; quoted attribute
    // values may hold '>' but not '<', and only references XML allows. A tag
    // with more attributes than maxXmlAttributes is refused here, before
    // tinyxml2 compares each name with all the others.
    bool tag() {
        const bool end = startsWithAt(in_, at_, "</");
        if (rootSeen_ && open_ == 0) return fail("an element after the root element");
        size_t i = at_ + 1;
        int attributes = 0;
        for (; i < in_.size() && in_[i] != '>'; ++i) {
            const char quote = in_[i];
            if (quote == '<') return fail("'<' inside a tag");
            if (quote != '"' && quote != '\'') continue;
            if (++attributes > maxXmlAttributes) {
                overLimit_ = true;
                return fail("an element with more than " + std::to_string(maxXmlAttributes) + " attributes");
            }
            const size_t close = in_.find(quote, i + 1);
            if (close == std::string::npos) break;
            const std::string value = in_.substr(i + 1, close - i - 1);
            if (value.find('<') != std::string::npos) return fail("'<' in an attribute value");
            if (!checkReferences(value)) return false;
            i = close;
        }
        if (i >= in_.size()) return fail("a tag that is not closed");
        const Tag kind = end ? Tag::End : in_[i - 1] == '/' ? Tag::Empty : Tag::Start;
        if (end && open_ == 0) return fail("an end tag without its start");
        flushText(kind);
        out_.append(in_, at_, i + 1 - at_);
        at_ = i + 1;
        last_ = kind;
        if (kind == Tag::End) {
            --open_;
        } else {
            rootSeen_ = true;
            depth_ = std::max(depth_, open_ + 1);
            if (depth_ > depthLimit_) {
                overLimit_ = true;
                return fail("elements nest deeper than " + std::to_string(depthLimit_) + " levels");
            }
            if (kind == Tag::Start) ++open_;
        }
        return true;
    }

    // Text up to the next markup. Outside the root element only white space
    // may stand, which tinyxml2 skips.
    bool characterData() {
        const size_t end = std::min(in_.find('<', at_), in_.size());
        const std::string text = in_.substr(at_, end - at_);
        if (text.find("]]>") != std::string::npos) return fail("\"]]>\" in text");
        if (!checkReferences(text)) return false;
        if (open_ == 0 && !isAllSpace(text)) return fail("text outside the root element");
        (open_ > 0 ? run_ : out_) += text;
        at_ = end;
        return true;
    }

    bool checkReferences(const std::string& text) {
        for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1)) {
            const size_t semicolon = text.find(';', amp);
            const std::string name = text.substr(amp + 1, semicolon == std::string::npos ? 0 : semicolon - amp - 1);
            if (semicolon == std::string::npos || !isKnownReference(name)) {
                return fail("\"&" + name.substr(0, 16) + (semicolon == std::string::npos ? "" : ";") +
                            "\", a reference to no character XML allows");
            }
        }
        return true;
    }

    // Leaves out the markup up to `end`. Outside the root element its line
    // feeds stay, so that tinyxml2's line numbers are the document's.
    void drop(size_t end) {
        if (open_ == 0) out_.append(static_cast<size_t>(std::count(in_.begin() + at_, in_.begin() + end, '\n')), '\n');
        at_ = end;
    }

    // Writes the text gathered since the last tag. tinyxml2 drops text that
    // is all white space; an element's whole text keeps its first character
    // as a reference, which tinyxml2 reads back as that character.
    void flushText(Tag next) {
        if (!run_.empty() && last_ == Tag::Start && next == Tag::End && isAllSpace(run_)) {
            out_ += "&#" + std::to_string(static_cast<int>(run_[0])) + ";";
            out_.append(run_, 1, std::string::npos);
        } else {
            out_ += run_;
        }
        run_.clear();
    }

    bool fail(const std::string& what) { return failAt(at_, what); }

    bool failAt(size_t at, const std::string& what) {
        const long line = 1 + std::count(in_.begin(), in_.begin() + static_cast<long>(std::min(at, in_.size())), '\n');
        *failure_ = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // The failure, for the functions that give where markup ends.
    size_t refuse(size_t at, const std::string& what) {
        failAt(at, what);
        return npos;
    }

    const std::string& in_;
    std::string& out_;
    int& depth_;
    bool& overLimit_;
    const int depthLimit_;
    std::string* failure_;
    size_t at_ = 0;
    // Text of the current element since the last tag, with CDATA escaped.
    std::string run_;
    Tag last_ = Tag::None;
    int open_ = 0;
    bool rootSeen_ = false;
    bool typeSeen_ = false;
};

} // namespace

bool prepareXml(const char* bytes, size_t size, const std::string& encoding, int depthLimit, PreparedXml* prepared,
                std::string* failure) {
    prepared->depth = 0;
    prepared->overLimit = false;
    std::string characters;
    if (!decodeXml(bytes, size, encoding, &characters, failure)) return false;
    return Preparer(characters, depthLimit, prepared, failure).run();
}

} // namespace cocos2d

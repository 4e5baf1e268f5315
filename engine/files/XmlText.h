#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// An XML document brought into the form in which tinyxml2 reads it as XML
// itself reads it. tinyxml2 reads UTF-8 only, drops text that is all white
// space, refuses processing instructions inside elements, takes characters
// and references that XML forbids (cutting a value at "&#0;"), and keeps a
// comment or a CDATA section as a node of its own between the pieces of an
// element's text. The prepared text is UTF-8 with line ends made line feeds,
// without declaration, document type, comments and processing instructions,
// with CDATA sections written as escaped text, and with the first character
// of an element's text that is all white space written as a reference; it
// holds the elements, attributes and text of the document, nothing changed.
struct PreparedXml {
    std::string text;
    // The deepest nesting of elements; the root element is at 1.
    int depth = 0;
    // Whether the document was refused for passing a limit (of nesting or
    // of attributes) rather than for not being XML.
    bool overLimit = false;
};

// The most attributes an element may have: more than any format read here
// uses, and few enough that tinyxml2's check for a repeated name, which
// compares each with all before it, stays cheap.
constexpr int maxXmlAttributes = 64;

// Prepares the bytes of a document. The encoding is UTF-8, UTF-16 with a
// byte-order mark, ISO-8859-1, Windows-1252 or US-ASCII: the one `encoding`
// names, else the one that a byte-order mark or the declaration gives, else
// UTF-8. False, with the reason (and the line) in `failure`, for an encoding
// not read here or a document that is not well-formed XML as far as the
// preparation sees it: a character or reference to a character that XML does
// not allow, an undefined entity, "]]>" or other text outside the root
// element, a comment holding "--", an entity declaration, markup not closed;
// or elements nested deeper than `depthLimit` (`depth` then exceeds it) or
// holding more than maxXmlAttributes attributes (`overLimit` is then set).
bool prepareXml(const char* bytes, std::size_t size, const std::string& encoding, int depthLimit,
                PreparedXml* prepared, std::string* failure);

} // namespace cocos2d

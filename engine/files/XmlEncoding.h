#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// The characters of an XML document's bytes, as UTF-8 with every line end
// (CR LF, or CR alone) made a line feed, as XML reads line ends.
//
// The encoding is the one `encoding` names when it is not empty; else UTF-16
// when the bytes begin with its byte-order mark, else the one the XML
// declaration names, else UTF-8 (whose byte-order mark is skipped). Read
// here: UTF-8, UTF-16 (with a byte-order mark), ISO-8859-1, Windows-1252
// and US-ASCII. False, with the reason in `failure`, for another encoding, a
// declaration that contradicts the byte-order mark, bytes that are not text
// in the encoding, or a character that XML does not allow (U+0000 and the
// other controls but tab, line feed and carriage return, U+FFFE, U+FFFF, a
// lone surrogate that UTF-8 text holds as the three bytes of its value, as
// a script's text keeps one).
bool decodeXml(const char* bytes, std::size_t size, const std::string& encoding, std::string* text,
               std::string* failure);

// Whether XML allows the character in a document.
bool isXmlCharacter(char32_t character);

} // namespace cocos2d

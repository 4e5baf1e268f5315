#pragma once

#include <cstddef>
#include <jsapi.h>
#include <string>

// A script string's text with every code unit kept, and back. The text is
// WTF-8: a well-formed string's UTF-8 bytes as they are, a lone surrogate as
// the three bytes its value would take (where UTF-8 would have U+FFFD), NUL
// included. This is how JSON.stringify keeps a string, and how the natives
// that must give a script back exactly what it gave keep it.

// False when the string cannot be read.
bool scriptTextOf(JSContext* cx, JSString* string, std::string* out);

// The script string of such text: each lone surrogate's three bytes as that
// code unit, any other sequence that is not UTF-8 as U+FFFD. Null (with an
// exception pending) only when memory runs out.
JSString* newStringFromScriptText(JSContext* cx, const char* bytes, size_t length);

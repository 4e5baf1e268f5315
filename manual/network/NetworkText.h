#pragma once

#include <cstddef>
#include <jsapi.h>
#include <string>

// Text that arrives from the network as a script string: decoded as UTF-8
// over its whole length, each invalid sequence becoming U+FFFD. Null (with
// an exception pending) only when memory runs out.
JSString* newStringFromNetworkText(JSContext* cx, const char* bytes, size_t length);

// A new ArrayBuffer holding a copy of the bytes; null when it cannot be made.
JSObject* newArrayBufferCopy(JSContext* cx, const char* bytes, size_t length);

// A script string's whole UTF-8 text, NUL bytes included (lone surrogates
// become U+FFFD); false when the string cannot be read.
bool networkTextOf(JSContext* cx, JSString* string, std::string* out);

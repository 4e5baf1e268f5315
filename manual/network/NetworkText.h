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

// The bytes an ArrayBuffer holds or an ArrayBuffer view covers, not copied:
// valid until the script engine next runs. False for any other object.
bool bufferBytes(JSObject* object, const char** data, size_t* length);

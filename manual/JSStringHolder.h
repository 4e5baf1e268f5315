#pragma once

#include <jsapi.h>

// The UTF-8 copy of one script string, for a native that needs it as a C
// string during its call. A null context stands for the host's.
class JSStringHolder {
public:
    JSStringHolder() = default;
    JSStringHolder(JSString* string, JSContext* cx = nullptr) { assign(string, cx); }
    JSStringHolder(JS::Value value, JSContext* cx = nullptr) { assign(value, cx); }
    JSStringHolder(const JSStringHolder&) = delete;
    JSStringHolder& operator=(const JSStringHolder&) = delete;

    // Replaces the held text; returns it (null when the string did not encode).
    const char* assign(JSString* string, JSContext* cx = nullptr);
    // A string value is assigned; any other value empties the holder.
    void assign(JS::Value value, JSContext* cx = nullptr);

    // The held text, or "" when there is none (never null).
    const char* utf8() const { return text_ ? text_.get() : ""; }
    bool empty() const { return !text_; }

private:
    JS::UniqueChars text_;
};

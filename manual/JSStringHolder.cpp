/*
 * Keeps the UTF-8 copy of one script string, dropping the old copy first so that a failed
 * assignment leaves the holder empty.
 */
#include "JSStringHolder.h"

#include "ScriptingCore.h"

const char* JSStringHolder::assign(JSString* string, JSContext* cx) {
    text_.reset();
    if (!string) return nullptr;
    if (!cx) cx = ScriptingCore::getInstance()->getContext();
    if (!cx) return nullptr;
    JS::RootedString rooted(cx, string);
    text_ = JS_EncodeStringToUTF8(cx, rooted);
    // The failure shows as null alone, with no exception left pending.
    if (!text_) JS_ClearPendingException(cx);
    return text_.get();
}

void JSStringHolder::assign(JS::Value value, JSContext* cx) {
    if (value.isString()) {
        assign(value.toString(), cx);
    } else {
        text_.reset();
    }
}

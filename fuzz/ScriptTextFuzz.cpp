// Stored text (local storage values, Socket.IO event text) read back as a
// script string, over any bytes: it always gives a string, and text in the
// form the natives keep (WTF-8: UTF-8 that may hold lone surrogates as their
// own three bytes) gives back exactly those bytes when kept again.
#include "FuzzCheck.h"
#include "FuzzScriptHost.h"
#include "ScriptText.h"
#include "base/Utf8Validator.h"

#include <jsapi.h>
#include <string>

FUZZ_WITHOUT_LEAK_CHECK_PER_INPUT

namespace {

bool isWtf8(const uint8_t* data, size_t size) {
    cocos2d::Utf8Validator validator(cocos2d::TextForm::WTF8);
    return validator.feed(data, size) && validator.atCharacterEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScriptHost run("", {});
    JSContext* cx = run.host->getContext();
    JS::RootedObject global(cx, run.host->getGlobal());
    JSAutoRealm realm(cx, global);
    const char* bytes = reinterpret_cast<const char*>(data);
    JS::RootedString string(cx, newStringFromScriptText(cx, bytes, size));
    FUZZ_CHECK(string);
    std::string kept;
    FUZZ_CHECK(scriptTextOf(cx, string, &kept));
    if (isWtf8(data, size)) FUZZ_CHECK(kept == std::string(bytes, size));
    FUZZ_CHECK(isWtf8(reinterpret_cast<const uint8_t*>(kept.data()), kept.size()));
    return 0;
}

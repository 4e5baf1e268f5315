#pragma once

#include "CardTypes.h"

#include <cstdint>
#include <jsapi.h>

class XJutilCall;

// The cards as an array of numbers, each read as a signed byte (every real
// card as itself); null when the engine is out of memory.
JS::Value cardsToScriptArray(JSContext* cx, const CardByte* cards, int count);

// A new plain object for a result, its properties defined in the order added.
class XJutilResultObject {
public:
    explicit XJutilResultObject(JSContext* cx);

    XJutilResultObject& cards(const char* name, const CardByte* cards, int count);
    XJutilResultObject& integer(const char* name, int32_t value);
    // Makes the object the call's result; false when any step failed.
    bool returnFrom(const XJutilCall& call);

    // A rules extractor: (hand, count, out, out count); out holds 256 bytes.
    using CardExtractor = void (*)(const CardByte*, uint8_t, CardByte*, uint8_t&);
    // Runs the extractor on the hand; the result is {"data": the cards it
    // wrote, "len": their number}.
    static bool returnExtracted(const XJutilCall& call, const CardByte* hand, uint8_t count, CardExtractor extract);

private:
    JSContext* cx_;
    JS::RootedObject object_;
    bool ok_;
};

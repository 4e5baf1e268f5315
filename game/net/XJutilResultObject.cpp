/*
 * Builds the objects and arrays that card functions return to scripts. Calls are chained on one
 * object: the first failure clears a flag, later steps then do nothing, and the final step reports
 * the failure to the caller.
 */
#include "XJutilResultObject.h"

#include "XJutilCall.h"
#include "js_manual_conversions.h"

#include <js/PropertyAndElement.h>
#include <vector>

namespace {

// An enumerable data property: no setter that a script put on
// Object.prototype runs.
bool defineProperty(JSContext* cx, JS::HandleObject object, const char* name, JS::HandleValue value) {
    return JS_DefineProperty(cx, object, name, value, JSPROP_ENUMERATE);
}

} // namespace

JS::Value cardsToScriptArray(JSContext* cx, const CardByte* cards, int count) {
    std::vector<int> numbers;
    // The cast makes bytes above 127 negative: 0x4E gives 78, but 0x81 gives -127.
    for (int i = 0; i < count; ++i) numbers.push_back(static_cast<int8_t>(cards[i]));
    return jsval_from_int_vector(cx, numbers);
}

// The flag is initialised from the object, so it must stay declared after it in the class.
XJutilResultObject::XJutilResultObject(JSContext* cx)
    : cx_(cx), object_(cx, JS_NewPlainObject(cx)), ok_(object_ != nullptr) {}

XJutilResultObject& XJutilResultObject::cards(const char* name, const CardByte* cards, int count) {
    if (!ok_) return *this;
    JS::RootedValue list(cx_, cardsToScriptArray(cx_, cards, count));
    ok_ = !list.isNull() && defineProperty(cx_, object_, name, list);
    return *this;
}

XJutilResultObject& XJutilResultObject::integer(const char* name, int32_t value) {
    if (!ok_) return *this;
    JS::RootedValue number(cx_, JS::Int32Value(value));
    ok_ = defineProperty(cx_, object_, name, number);
    return *this;
}

bool XJutilResultObject::returnFrom(const XJutilCall& call) {
    if (!ok_) return false;
    call.args().rval().setObject(*object_);
    return true;
}

bool XJutilResultObject::returnExtracted(const XJutilCall& call, const CardByte* hand, uint8_t count,
                                         CardExtractor extract) {
    // The count is one byte, at most 255, so reading back that many cards stays inside this
    // buffer.
    CardByte cards[256] = {};
    uint8_t found = 0;
    extract(hand, count, cards, found);
    return XJutilResultObject(call.context()).cards("data", cards, found).integer("len", found).returnFrom(call);
}

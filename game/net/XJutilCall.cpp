/*
 * Carries one script call from raw engine values to C++ values and back. The constructor checks
 * the call and leaves the native null on failure; the readers then convert arguments one by one,
 * and the body finishes through one of the return methods. Converting can run script, so a reader
 * may fail with an exception that the script itself threw.
 */
#include "XJutilCall.h"

#include "BindingReport.h"
#include "NumberStores.h"
#include "XJutil.h"
#include "XJutilResultObject.h"
#include "js_manual_conversions.h"

#include <algorithm>
#include <js/Array.h>
#include <js/Conversions.h>
#include <vector>

namespace {

constexpr char classPrefix[] = "XJutil::";

} // namespace

// The this-object is checked first, so a wrong one is reported even when the count is wrong too.
// native_ is set last: non-null means that both checks passed.
XJutilCall::XJutilCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* functionName, int argumentCount)
    : cx_(cx), args_(JS::CallArgsFromVp(argc, vp)), functionName_(functionName) {
    XJutil* native = XJutil::ofThis(cx, args_, functionName);
    if (!native) return;
    if (argumentCount != anyCount && args_.length() != static_cast<unsigned>(argumentCount)) {
        jsbRaiseError(cx, "invalid call: %s%s", classPrefix, functionName);
        return;
    }
    args_.rval().setUndefined();
    native_ = native;
}

bool XJutilCall::readInteger(unsigned index, int32_t* out) const {
    double number = 0.0;
    if (!JS::ToNumber(cx_, args_.get(index), &number)) return false;
    *out = numberstore::toInt32(number);
    return true;
}

// Only the low byte survives: 300 becomes 44 and -1 becomes 0xFF.
bool XJutilCall::readCard(unsigned index, CardByte* out) const {
    int32_t number = 0;
    if (!readInteger(index, &number)) return false;
    *out = static_cast<CardByte>(number);
    return true;
}

bool XJutilCall::readCardList(unsigned index, uint8_t capacity, CardByte* cards, uint8_t* count) const {
    *count = 0;
    const JS::HandleValue value = args_.get(index);
    // The length is checked before anything is copied; the copy reads no
    // further than the length it finds, which no script can change first.
    uint32_t length = 0;
    if (!arrayLength(value, &length)) return false;
    // A capacity is itself a byte, so at most 255 cards pass, which fits both the 256-card buffer
    // and the byte-sized count.
    if (length > capacity) return refuseLongList();
    std::vector<int> numbers;
    // A failed conversion with no exception pending is not an error here; the call goes on with
    // the numbers gathered so far.
    if (!jsval_to_int_vector(cx_, value, &numbers) && JS_IsExceptionPending(cx_)) return false;
    std::transform(numbers.begin(), numbers.end(), cards, [](int number) { return static_cast<CardByte>(number); });
    *count = static_cast<uint8_t>(numbers.size());
    return true;
}

bool XJutilCall::arrayLength(JS::HandleValue value, uint32_t* length) const {
    *length = 0;
    if (!value.isObject()) return true;
    JS::RootedObject object(cx_, &value.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx_, object, &isArray)) return false;
    return !isArray || JS::GetArrayLength(cx_, object, length);
}

bool XJutilCall::refuseLongList() const {
    jsbRaiseError(cx_, "two much data invalid call: %s%s", classPrefix, functionName_);
    return false;
}

bool XJutilCall::readText(unsigned index, std::string* out) const {
    out->clear();
    jsval_to_string(cx_, args_.get(index), out);
    return true;
}

// The call fails when the conversion throws, as it does for a symbol.
bool XJutilCall::convertToString(unsigned index) const { return JS::ToString(cx_, args_.get(index)) != nullptr; }

void XJutilCall::returnInteger(int32_t value) const { args_.rval().set(jsval_from_int32_t(cx_, value)); }

bool XJutilCall::returnCards(const CardByte* cards, int count) const {
    return returnValue(cardsToScriptArray(cx_, cards, count));
}

// Null is the builders' sign of failure, so a body cannot hand a script null back this way.
bool XJutilCall::returnValue(const JS::Value& value) const {
    if (value.isNull()) return false;
    args_.rval().set(value);
    return true;
}

/*
 * Turns script arguments into the card lists, counts and integers the engine takes, and engine
 * results into script objects. The combined readers take their arguments left to right and stop at
 * the first failure, so later ones are not converted. A card list passes a length check, a
 * conversion to ints and a narrowing to bytes before its count is fitted to it.
 */
#include "GuanDanScriptValues.h"

#include "BindingReport.h"
#include "NumberStores.h"
#include "js_manual_conversions.h"

#include <algorithm>
#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

namespace guandanscript {

namespace {

// The array's length when the value is an array, else 0 (a proxy is no
// array here, as in the list conversion); false only when asking failed.
bool arrayLength(JSContext* cx, JS::HandleValue value, uint32_t* length) {
    *length = 0;
    if (!value.isObject()) return true;
    JS::RootedObject object(cx, &value.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, object, &isArray)) return false;
    return !isArray || JS::GetArrayLength(cx, object, length);
}

bool cardListArgument(JSContext* cx, JS::HandleValue value, uint8_t capacity, const char* functionName,
                      CardList* out) {
    // The length is checked before anything is copied. Asking a real array
    // runs no script, so the conversion finds the length checked here.
    uint32_t length = 0;
    if (!arrayLength(cx, value, &length)) return false;
    if (length > capacity) {
        jsbRaiseError(cx, "two much data invalid call: %s", functionName);
        return false;
    }
    // A conversion that fails with no exception pending does not end the call: a value that is no
    // array goes on as an empty list.
    std::vector<int> numbers;
    if (!jsval_to_int_vector(cx, value, &numbers) && JS_IsExceptionPending(cx)) return false;
    out->assign(numbers.size(), 0);
    // Narrowing keeps the low byte, so 258 becomes 2 and -1 becomes 255.
    std::transform(numbers.begin(), numbers.end(), out->begin(),
                   [](int number) { return static_cast<CardByte>(number); });
    return true;
}

} // namespace

bool integerArgument(JSContext* cx, JS::HandleValue value, int32_t* out) {
    if (value.isInt32()) {
        *out = value.toInt32();
        return true;
    }
    // ToNumber can run a script's valueOf and throw, so out is written only after it has
    // succeeded.
    double number = 0.0;
    if (!JS::ToNumber(cx, value, &number)) return false;
    *out = numberstore::toInt32(number);
    return true;
}

bool countedCardsArguments(JSContext* cx, const JS::CallArgs& args, unsigned listIndex, uint8_t capacity,
                           const char* functionName, CountedCards* out) {
    int32_t count = 0;
    if (!cardListArgument(cx, args[listIndex], capacity, functionName, &out->cards) ||
        !integerArgument(cx, args[listIndex + 1], &count)) {
        return false;
    }
    // With 5 cards, a count of 9 becomes 5 and -3 becomes 0. The list has passed the capacity
    // check, so its size fits the byte.
    out->count = static_cast<uint8_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(out->cards.size())));
    return true;
}

bool otherCountsArguments(JSContext* cx, const JS::CallArgs& args, unsigned firstIndex, OtherCounts* out) {
    return integerArgument(cx, args[firstIndex], &out->a) && integerArgument(cx, args[firstIndex + 1], &out->b) &&
           integerArgument(cx, args[firstIndex + 2], &out->c);
}

bool defineResult(JSContext* cx, JS::HandleObject object, const char* name, JS::HandleValue value) {
    return JS_DefineProperty(cx, object, name, value, JSPROP_ENUMERATE);
}

bool defineCards(JSContext* cx, JS::HandleObject object, const char* name, const CardByte* cards, size_t count) {
    JS::RootedValue array(cx, jsval_from_int_vector(cx, std::vector<int>(cards, cards + count)));
    return !array.isNull() && defineResult(cx, object, name, array);
}

JSObject* newPlayObject(JSContext* cx, const CardByte* cards, uint8_t count) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    JS::RootedValue number(cx, JS::Int32Value(count));
    if (!object || !defineCards(cx, object, "cbResultCard", cards, count) ||
        !defineResult(cx, object, "cbCardCount", number)) {
        return nullptr;
    }
    // The pointer leaves its root here, so the caller must root it before anything else can
    // allocate.
    return object;
}

} // namespace guandanscript

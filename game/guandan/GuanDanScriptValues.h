#pragma once

#include "CardTypes.h"

#include <cstddef>
#include <cstdint>
#include <jsapi.h>
#include <vector>

// How the GuanDan script functions read their arguments and shape their results.
namespace guandanscript {

using CardList = std::vector<CardByte>;

// An integer argument: an int as it is, anything else by the number rule
// and the int32 store (NaN and out-of-range values give -2147483648). False
// when the conversion threw (a script's valueOf): the exception stays
// pending and the call ends there.
bool integerArgument(JSContext* cx, JS::HandleValue value, int32_t* out);

// A card-list argument and the count that the next argument gives for it.
// The list is the low byte of each element; a value that is not an array
// gives an empty list. The count is kept within the list (a negative one is
// 0). False, with a script error pending, when the list holds more than
// `capacity` elements ("two much data invalid call: " and functionName) or
// an element that is not a number, or when reading the list or the count
// threw; the count is not read after a list that failed.
struct CountedCards {
    CardList cards;
    uint8_t count = 0;
};
bool countedCardsArguments(JSContext* cx, const JS::CallArgs& args, unsigned listIndex, uint8_t capacity,
                           const char* functionName, CountedCards* out);

// The card counts of the other players that the robot weighs (countA,
// countB, countC), read from three arguments in a row; false as soon as one
// throws.
struct OtherCounts {
    int32_t a;
    int32_t b;
    int32_t c;
};
bool otherCountsArguments(JSContext* cx, const JS::CallArgs& args, unsigned firstIndex, OtherCounts* out);

// Results are plain objects whose properties are defined as enumerable data
// properties, so that no setter a script put on Object.prototype runs. Each
// gives false when out of memory.
bool defineResult(JSContext* cx, JS::HandleObject object, const char* name, JS::HandleValue value);
// An array of the cards, as numbers 0 to 255.
bool defineCards(JSContext* cx, JS::HandleObject object, const char* name, const CardByte* cards, size_t count);
// A new plain object with "cbResultCard" (the cards) and "cbCardCount"
// (their number); null when out of memory.
JSObject* newPlayObject(JSContext* cx, const CardByte* cards, uint8_t count);

} // namespace guandanscript

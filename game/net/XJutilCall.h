#pragma once

#include "CardTypes.h"

#include <cstdint>
#include <jsapi.h>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

class XJutil;

// A card-list argument in a zero-filled buffer, refused (see
// XJutilCall::readCardList) when it holds more than Capacity cards.
template <uint8_t Capacity>
struct CardListArgument {
    CardByte cards[256] = {};
    uint8_t count = 0;
};

// One call of an XJutil script function: checks the this-object and the
// argument count, reads the arguments and sets the result, with every
// message naming the function ("invalid call: XJutil::md5").
//
// Readers return false when the call must fail; a script error (or the
// exception that a script's valueOf threw) is then pending.
class XJutilCall {
public:
    static constexpr int anyCount = -1;

    // Checks the this-object, then that the call has argumentCount arguments
    // (unless anyCount).
    XJutilCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* functionName, int argumentCount);

    // The this-object's native; null when a check failed (the error raised).
    XJutil* native() const { return native_; }

    // A number, truncated toward zero to 32 bits (values that do not fit
    // give -2147483648).
    bool readInteger(unsigned index, int32_t* out) const;
    // The low byte of an integer argument.
    bool readCard(unsigned index, CardByte* out) const;
    // An array of cards, each the low byte of its element; any other value
    // is an empty list. More than `capacity` cards are refused with "two
    // much data invalid call: XJutil::<name>", an element that is no number
    // with "not supported type in array", an element whose getter throws
    // with that exception.
    bool readCardList(unsigned index, uint8_t capacity, CardByte* cards, uint8_t* count) const;
    // The text of a string or number argument; empty for any other value.
    bool readText(unsigned index, std::string* out) const;
    // Converts the argument to a string (which may run script) and drops it.
    bool convertToString(unsigned index) const;

    // Results. Cards come back read as signed bytes (every real card as
    // itself). False only when the engine is out of memory.
    void returnInteger(int32_t value) const;
    bool returnCards(const CardByte* cards, int count) const;
    bool returnValue(const JS::Value& value) const;

    JSContext* context() const { return cx_; }
    const JS::CallArgs& args() const { return args_; }

private:
    // The length of an array; 0 for any other value. False when asking threw.
    bool arrayLength(JS::HandleValue value, uint32_t* length) const;
    bool refuseLongList() const;

    JSContext* cx_;
    JS::CallArgs args_;
    const char* functionName_;
    XJutil* native_ = nullptr;
};

// An argument of which only the conversion to a string matters.
struct StringConversionOnly {};

inline bool readArgument(const XJutilCall& call, unsigned index, int32_t* out) { return call.readInteger(index, out); }
inline bool readArgument(const XJutilCall& call, unsigned index, CardByte* out) { return call.readCard(index, out); }
inline bool readArgument(const XJutilCall& call, unsigned index, std::string* out) { return call.readText(index, out); }
inline bool readArgument(const XJutilCall& call, unsigned index, StringConversionOnly*) {
    return call.convertToString(index);
}
template <uint8_t Capacity>
bool readArgument(const XJutilCall& call, unsigned index, CardListArgument<Capacity>* out) {
    return call.readCardList(index, Capacity, out->cards, &out->count);
}

// How many arguments a function takes: exactly as many as its body reads,
// or any number (missing ones read as undefined).
enum class ArgumentCount { Exact, Any };

// Runs one script function: checks the call, reads the arguments that the
// body takes, in order, and hands them to the body, which sets the result.
template <class... Params>
bool callXJutil(JSContext* cx, unsigned argc, JS::Value* vp, const char* functionName, ArgumentCount count,
                bool (*body)(const XJutilCall&, XJutil&, Params...)) {
    XJutilCall call(cx, argc, vp, functionName,
                    count == ArgumentCount::Any ? XJutilCall::anyCount : static_cast<int>(sizeof...(Params)));
    if (!call.native()) return false;
    std::tuple<std::decay_t<Params>...> arguments;
    const bool read = std::apply(
        [&call](std::decay_t<Params>&... each) {
            [[maybe_unused]] unsigned index = 0;
            return (readArgument(call, index++, &each) && ...);
        },
        arguments);
    if (!read) return false;
    return std::apply([&](const std::decay_t<Params>&... each) { return body(call, *call.native(), each...); },
                      arguments);
}

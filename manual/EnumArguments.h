#pragma once

// How a script number becomes an enumeration, for every parameter and
// record field of an enumeration type. A number is cut toward zero and must
// lie within what the type holds; NaN and any other number are refused (an
// enumeration never reads back a value its type cannot represent).
//
// What a type holds: an enumeration with a fixed underlying type (every
// scoped one) the range of that type, since the engine keeps such numbers
// as they come (`ccui.ListView.setDirection(99)` reads 99); one without,
// the smallest bit-field holding its enumerators, which names its least and
// greatest enumerator beside the table that binds it:
//   template <> struct jsb::EnumValues<cocostudio::timeline::InnerActionType> : jsb::EnumRange<0, 2> {};
//
// Every conversion into an enumeration, a parameter's (the wrappers' and the
// hand-written natives') or a field's, goes through numberToEnum, which
// reads the type's bounds from its entry in one explicit list
// (EnumParameterList.cpp), the list that the check running them all walks.
// An enumeration missing from the list has no entry: a program converting
// into it does not link, so the list is whole in every build, whichever
// objects a program links.

#include <jsapi.h>
#include <js/Conversions.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace jsb {

constexpr int64_t enumBitsHigh(int64_t least, int64_t greatest) {
    const int64_t magnitude = std::max<int64_t>(greatest, least < 0 ? -least - 1 : 0);
    int64_t high = 0;
    while (high < magnitude) high = high * 2 + 1;
    return high;
}

template <int Least, int Greatest>
struct EnumRange {
    static constexpr int64_t high = enumBitsHigh(Least, Greatest);
    static constexpr int64_t low = Least < 0 ? -high - 1 : 0;
};

template <class T>
struct EnumValues;

template <class T, class = void>
struct HasFixedUnderlyingType : std::false_type {};
template <class T>
struct HasFixedUnderlyingType<T, std::void_t<decltype(T{std::underlying_type_t<T>{}})>> : std::true_type {};

// The least and greatest number T holds, within the 64-bit integers.
template <class T>
struct EnumBounds {
    using Underlying = std::underlying_type_t<T>;
    static constexpr bool fixed = HasFixedUnderlyingType<T>::value;
    static constexpr double low = [] {
        if constexpr (fixed) {
            return static_cast<double>(std::numeric_limits<Underlying>::min());
        } else {
            return static_cast<double>(EnumValues<T>::low);
        }
    }();
    static constexpr double high = [] {
        if constexpr (fixed) {
            return static_cast<double>(std::numeric_limits<Underlying>::max());
        } else {
            return static_cast<double>(EnumValues<T>::high);
        }
    }();
};

// Whether a number, cut toward zero, lies within [low, high]; NaN never does.
// A bound of 2^63 or more (a 64-bit type's, rounded up as a double) excludes
// itself.
bool numberWithin(double number, double low, double high);

// One enumeration that a parameter or a field takes, in the list of them all.
struct EnumParameterType {
    const char* name;
    double low;
    double high;
    // The shared conversion into the type, the stored value read back as a
    // 64-bit integer; false when refused.
    bool (*convert)(JSContext* cx, JS::HandleValue value, int64_t* stored);
};

// Every enumeration that a parameter or a field takes, once each.
const std::vector<const EnumParameterType*>& enumParameterTypes();

// T's entry in the list. Defined, and instantiated for each listed type, in
// EnumParameterList.cpp only.
template <class T>
const EnumParameterType& listedEnumParameterType();

// The conversion of a number into T: false (nothing pending) when T cannot
// hold it.
template <class T>
bool numberToEnum(double number, T* out) {
    const EnumParameterType& type = listedEnumParameterType<T>();
    if (!numberWithin(number, type.low, type.high)) return false;
    *out = static_cast<T>(static_cast<typename EnumBounds<T>::Underlying>(static_cast<int64_t>(number)));
    return true;
}

// A script value into T: ToNumber (whose own exception stays pending), then
// the number as above.
template <class T>
bool jsval_to_enum(JSContext* cx, JS::HandleValue value, T* out) {
    double number = 0;
    return JS::ToNumber(cx, value, &number) && numberToEnum(number, out);
}

// The list's conversion of T: the value converted, the stored T read back.
template <class T>
bool convertStoredEnum(JSContext* cx, JS::HandleValue value, int64_t* stored) {
    T result{};
    if (!jsval_to_enum(cx, value, &result)) return false;
    *stored = static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(result));
    return true;
}

} // namespace jsb

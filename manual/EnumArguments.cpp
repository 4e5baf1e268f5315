#include "EnumArguments.h"

#include <cmath>

namespace jsb {
namespace {

const EnumParameterType* firstEnumParameterType = nullptr;

} // namespace

bool numberWithin(double number, double low, double high) {
    constexpr double twoTo63 = 9223372036854775808.0;
    const double whole = std::trunc(number);
    if (!(whole >= low && whole <= high)) return false;
    return whole >= -twoTo63 && whole < twoTo63;
}

EnumParameterType::EnumParameterType(const char* typeName, double least, double greatest,
                                     bool (*converter)(JSContext*, JS::HandleValue, int64_t*))
    : name(typeName), low(least), high(greatest), convert(converter), next(firstEnumParameterType) {
    firstEnumParameterType = this;
}

const EnumParameterType* enumParameterTypes() { return firstEnumParameterType; }

} // namespace jsb

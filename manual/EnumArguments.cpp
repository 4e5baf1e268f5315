/*
 * Tests a number cut toward zero against inclusive bounds and the int64_t range: -0.5 passes a low
 * of 0.
 */
#include "EnumArguments.h"

#include <cmath>

namespace jsb {

bool numberWithin(double number, double low, double high) {
    constexpr double twoTo63 = 9223372036854775808.0;
    const double whole = std::trunc(number);
    if (!(whole >= low && whole <= high)) return false;
    return whole >= -twoTo63 && whole < twoTo63;
}

} // namespace jsb

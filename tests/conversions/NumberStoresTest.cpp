/*
 * Pins what the integer stores make of a double, inside and outside their ranges. One table drives
 * the four fixed-width stores and a second one the address store; each row names a single exact
 * answer, even for NaN and the infinities.
 */
#include "NumberStores.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct StoreCase {
    double number;
    int32_t int32;
    uint16_t low16;
    uint8_t byte;
    uint32_t uint32;
};

// Each row: a script number and what every integer store makes of it.
const StoreCase storeCases[] = {
    {0.0, 0, 0, 0, 0},
    {2.9, 2, 2, 2, 2},
    {-2.9, -2, 65534, 254, 4294967294u},
    {-1.0, -1, 65535, 255, 4294967295u},
    {300.0, 300, 300, 44, 300},
    {65537.0, 65537, 1, 1, 65537},
    {2147483647.9, 2147483647, 65535, 255, 2147483647u},
    {2147483648.0, INT32_MIN, 0, 0, 2147483648u},
    {-2147483648.9, INT32_MIN, 0, 0, 2147483648u},
    {-2147483649.0, INT32_MIN, 0, 0, 2147483647u},
    {3e9, INT32_MIN, 0, 0, 3000000000u},
    {4294967296.0, INT32_MIN, 0, 0, 0},
    {4294967297.9, INT32_MIN, 0, 0, 1},
    {9223372036854775808.0, INT32_MIN, 0, 0, 0},
    {-9223372036854775808.0, INT32_MIN, 0, 0, 0},
    {9223372036854774784.0, INT32_MIN, 0, 0, 4294966272u},
    {nan, INT32_MIN, 0, 0, 0},
    {infinity, INT32_MIN, 0, 0, 0},
    {-infinity, INT32_MIN, 0, 0, 0},
};

TEST(NumberStores, IntegerStoresGiveFixedAnswersOutsideTheirRange) {
    for (const StoreCase& c : storeCases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(numberstore::toInt32(c.number), c.int32);
        EXPECT_EQ(numberstore::toLow16(c.number), c.low16);
        EXPECT_EQ(numberstore::toByte(c.number), c.byte);
        EXPECT_EQ(numberstore::toUint32(c.number), c.uint32);
    }
}

// 18446744073709549568 is the largest double below 2^64 and keeps its bits, though it exceeds the
// signed 64-bit range; 2^64 itself gives 0.
TEST(NumberStores, AddressesKeepAllSixtyFourBits) {
    const struct {
        double number;
        uintptr_t address;
    } cases[] = {
        {0.0, 0},
        {140737488355327.0, 0x7FFFFFFFFFFFu},
        {1.5, 1},
        {-1.0, UINTPTR_MAX},
        {18446744073709549568.0, 0xFFFFFFFFFFFFF800u},
        {18446744073709551616.0, 0},
        {-9223372036854775808.0, 0},
        {nan, 0},
        {infinity, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(numberstore::toAddress(c.number), c.address);
    }
}

} // namespace

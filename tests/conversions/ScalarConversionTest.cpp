/*
 * Covers the conversion of script values into single C++ values: integers of several widths,
 * handles and raw pointers, and text. Most tests are tables of script sources with the expected
 * answer and result. The remaining ones look at what a table row does not spell out, such as the
 * content of a refused target, the exception left pending, the printed report and the lifetime of
 * returned characters.
 */
#include "ConversionFixture.h"
#include "js_manual_conversions.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ScalarConversions = Conversions;

// Two steps decide each row. The value first becomes a number by the script's rules, and NaN is
// refused there; then the fraction is cut, and anything outside the range is accepted as
// INT32_MIN. So undefined fails while -Infinity passes, and [5] gives 5 through its text "5".
TEST_F(ScalarConversions, Int32FollowsTheNumberRuleAndItsOwnStore) {
    expectTable<int32_t>(jsval_to_int32_t,
                         {{"'12'", true, 12},
                          {"'abc'", false, 0},
                          {"true", true, 1},
                          {"false", true, 0},
                          {"null", true, 0},
                          {"undefined", false, 0},
                          {"NaN", false, 0},
                          {"2.9", true, 2},
                          {"-2.9", true, -2},
                          {"3e9", true, INT32_MIN},
                          {"-Infinity", true, INT32_MIN},
                          {"({valueOf() { return 7; }})", true, 7},
                          {"[5]", true, 5}},
                         77);
    expectTable<int>(jsval_to_signed_int, {{"-5.5", true, -5}, {"'x'", false, 0}}, 77);
}

TEST_F(ScalarConversions, UnsignedFormsKeepTheirStoresBits) {
    // This converter keeps the bits of the signed store: 3e9 first becomes INT32_MIN, which reads
    // as 2147483648 when unsigned.
    expectTable<unsigned int>(jsval_to_unsigned_int,
                              {{"3e9", true, 2147483648u}, {"-1", true, 4294967295u}, {"NaN", false, 0}}, 77);
    // Here the number wraps modulo 2^32, so 4294967297.9 is cut to 4294967297 and gives 1.
    // Infinity is stored as 0, while NaN is refused.
    expectTable<uint32_t>(jsval_to_uint32_t,
                          {{"-1", true, 4294967295u},
                           {"4294967296", true, 0},
                           {"4294967297.9", true, 1},
                           {"'771'", true, 771},
                           {"NaN", false, 0},
                           {"Infinity", true, 0}},
                          77);
    const std::vector<Row<uint16_t>> low16 = {
        {"65537", true, 1}, {"-1", true, 65535}, {"3e9", true, 0}, {"undefined", false, 0}};
    expectTable<uint16_t>(jsval_to_uint16_t, low16, 77);
    expectTable<unsigned short>(jsval_to_unsigned_short, low16, 77);
}

// A refusal overwrites the target with 0, whereas jsval_to_int32_t leaves it alone, so a caller
// cannot count on keeping an earlier index.
TEST_F(ScalarConversions, SsizeStoresZeroWhenRefused) {
    JS::RootedValue v(cx, value("'abc'"));
    ssize_t index = 77;
    EXPECT_FALSE(jsval_to_ssize_t(cx, v, &index));
    EXPECT_EQ(index, 0);
    v = value("-4.5");
    EXPECT_TRUE(jsval_to_ssize_t(cx, v, &index));
    EXPECT_EQ(index, -4);
}

TEST_F(ScalarConversions, AThrowingValueOfIsRefusedWithItsExceptionPending) {
    JS::RootedValue v(cx, value("({valueOf() { throw new Error('boom'); }})"));
    int32_t out = 77;
    EXPECT_FALSE(jsval_to_int32_t(cx, v, &out));
    EXPECT_EQ(out, 77);
    EXPECT_EQ(takeExceptionMessage(), "boom");
}

// The address of a local serves as the handle, since only the pointer's value has to survive the
// trip through a script number.
TEST_F(ScalarConversions, HandlesComeBackWholeFromTheirNumbers) {
    int structure = 0;
    void* handle = &structure;
    JS::RootedValue v(cx, jsval_from_c_handle(cx, handle));
    void* back = nullptr;
    ASSERT_TRUE(jsval_to_c_handle(cx, v, &back));
    EXPECT_EQ(back, handle);

    v = value("'abc'");
    EXPECT_FALSE(jsval_to_c_handle(cx, v, &back));
    EXPECT_EQ(back, handle) << "a refused handle leaves out untouched";
}

TEST_F(ScalarConversions, SizeTakesIntegersAsTheyAreAndRefusesANullOut) {
    JS::RootedValue v(cx, value("12"));
    // A null target is refused by the return value, even though 12 itself would convert.
    EXPECT_FALSE(jsval_to_size_t(cx, v, nullptr));
    expectTable<size_t>(jsval_to_size_t,
                        {{"12", true, 12}, {"-1", true, SIZE_MAX}, {"2.5", true, 2}, {"'abc'", false, 0}}, 77);
}

// Only real numbers carry an address. The string '16' and null are accepted too, but give a null
// pointer, so the return value alone does not tell whether there is one. 4294967296 shows that
// bits above the lower 32 survive.
TEST_F(ScalarConversions, RawPointersAreAlwaysAccepted) {
    expectTable<void*>(jsval_to_raw_pointer,
                       {{"16", true, reinterpret_cast<void*>(16)},
                        {"4294967296", true, reinterpret_cast<void*>(4294967296u)},
                        {"'16'", true, nullptr},
                        {"null", true, nullptr}},
                       reinterpret_cast<void*>(77));
}

// The value is turned into text and the leading integer is read from it: 12.9 stops at the point,
// "true" has no digits and gives 0, and text beyond the range stops at LLONG_MAX or LLONG_MIN.
// Text without a number is therefore accepted, unlike in the other integer converters.
TEST_F(ScalarConversions, LongLongReadsTheLeadingDecimalText) {
    expectTable<long long>(jsval_to_long_long,
                           {{"'12abc'", true, 12},
                            {"'abc'", true, 0},
                            {"' -7'", true, -7},
                            {"5", true, 5},
                            {"12.9", true, 12},
                            {"'99999999999999999999'", true, LLONG_MAX},
                            {"'-99999999999999999999'", true, LLONG_MIN},
                            {"true", true, 0},
                            {"({toString() { return '42'; }})", true, 42}},
                           77);
}

TEST_F(ScalarConversions, LongLongReportsAValueWithoutStringForm) {
    JS::RootedValue v(cx, value("Symbol('s')"));
    long long out = 77;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(jsval_to_long_long(cx, v, &out));
    // Fetching the output also ends the capture, so it comes before the checks. The printed
    // message and the pending exception differ: the report names the failed step, the exception is
    // the engine's.
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(printed, bindingReport("jsval_to_long_long", "Error converting value to string"));
    EXPECT_EQ(out, 77);
    EXPECT_EQ(takeExceptionMessage(), "can't convert symbol to string")
        << "the engine's own error stays the pending one";
}

// The missing property is refused, but a present one that converts to NaN is not: 'x' is accepted
// and stored as INT32_MIN.
TEST_F(ScalarConversions, AlphaReadsTheAPropertyWithoutANaNTest) {
    expectTable<int32_t>(jsval_to_alpha,
                         {{"({a: 128.7})", true, 128},
                          {"({a: 'x'})", true, INT32_MIN},
                          {"({})", false, 0},
                          {"128", false, 0},
                          {"null", false, 0}},
                         77);
}

// Numbers take the script's own spelling, so 1e21 reads "1e+21", and text arrives as UTF-8. Other
// values are refused even when the language could turn them into text, as with true and null.
TEST_F(ScalarConversions, StringsAcceptOnlyStringsAndNumbers) {
    expectTable<std::string>(jsval_to_string,
                             {{"'text'", true, "text"},
                              {"''", true, ""},
                              {"'\\u4e2d\\u6587'", true, "\xE4\xB8\xAD\xE6\x96\x87"},
                              {"1.5", true, "1.5"},
                              {"3", true, "3"},
                              {"1e21", true, "1e+21"},
                              {"true", false, ""},
                              {"null", false, ""},
                              {"undefined", false, ""},
                              {"({})", false, ""},
                              {"Symbol()", false, ""}},
                             "marker");
}

// Unlike jsval_to_string, this converter runs toString on an object.
TEST_F(ScalarConversions, CharPointersLiveInTheAutoreleasePool) {
    JS::RootedValue v(cx, value("({toString() { return 'attrib'; }})"));
    const char* text = nullptr;
    ASSERT_TRUE(jsval_to_charptr(cx, v, &text));
    EXPECT_STREQ(text, "attrib");
    // The one pooled object keeps the characters alive, so the pointer must not be used once the
    // pool has released it; copy the text to keep it longer.
    EXPECT_EQ(cocos2d::PoolManager::getInstance()->getCurrentPool()->size(), 1u);

    v = value("Symbol()");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(jsval_to_charptr(cx, v, &text));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), bindingReport("jsval_to_charptr", "invalid string"));
}

} // namespace

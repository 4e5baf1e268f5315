#include "ConversionFixture.h"
#include "EnumArguments.h"
#include "cocostudio/StudioEnumValues.h"
#include "3d/Terrain.h"
#include "base/FontDefinition.h"
#include "events/EventKeyboard.h"
#include "resources/Image.h"
#include "ui/ScrollView.h"

#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using EnumParameters = Conversions;

// The number as a script expression, exact for every integer a double holds.
std::string expressionOf(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    char text[64];
    std::snprintf(text, sizeof(text), "%.17g", number);
    return text;
}

// Every enumeration that a published parameter takes, through the one
// converter the wrappers use: its bounds are taken and read back, a fraction
// is cut toward zero, and NaN, the infinities and the numbers just past
// either bound are refused, with nothing pending.
TEST_F(EnumParameters, EveryEnumerationTakesWhatItHoldsAndRefusesTheRest) {
    size_t types = 0;
    for (const jsb::EnumParameterType* type : jsb::enumParameterTypes()) {
        ++types;
        SCOPED_TRACE(type->name);
        ASSERT_LE(type->low, 0.0);
        ASSERT_GT(type->high, 0.0);
        const double nearHigh = std::nextafter(type->high, 0.0);
        struct Case {
            std::string source;
            bool accepted;
            double stored;
        };
        const std::vector<Case> cases = {
            {expressionOf(type->low), true, type->low},
            {expressionOf(nearHigh), true, std::trunc(nearHigh)},
            {"0", true, 0},
            {"'1'", true, 1},
            {"1.9", true, 1},
            {"NaN", false, 0},
            {"Infinity", false, 0},
            {"-Infinity", false, 0},
            {"undefined", false, 0},
            {"({})", false, 0},
            {expressionOf(type->high * 2 + 2), false, 0},
            {expressionOf(type->low * 2 - 2), false, 0},
        };
        for (const Case& row : cases) {
            JS::RootedValue input(cx, value(row.source));
            int64_t stored = 0;
            EXPECT_EQ(type->convert(cx, input, &stored), row.accepted) << row.source;
            EXPECT_FALSE(JS_IsExceptionPending(cx)) << row.source;
            if (row.accepted) {
                EXPECT_EQ(static_cast<double>(stored), row.stored) << row.source;
            }
        }
    }
    // The studio's tween and inner action types (no fixed type) and a scoped
    // enumeration of the widgets are among them.
    EXPECT_GE(types, 3u);
}

// The enumerations that only hand-written natives and conversions take,
// through no wrapper, are listed as well, so the check above runs them.
TEST_F(EnumParameters, TheHandWrittenNativesEnumerationsAreListed) {
    std::set<std::string> listed;
    for (const jsb::EnumParameterType* type : jsb::enumParameterTypes()) {
        listed.insert(type->name);
    }
    for (const std::type_info* type :
         {&typeid(cocos2d::Terrain::CrackFixedType), &typeid(cocos2d::Image::Format),
          &typeid(cocos2d::EventKeyboard::KeyCode), &typeid(cocos2d::GlyphCollection)}) {
        EXPECT_EQ(listed.count(type->name()), 1u) << type->name();
    }
}

TEST_F(EnumParameters, AnEnumerationWithoutAFixedTypeHoldsItsSmallestBitField) {
    using Tween = cocos2d::tweenfunc::TweenType;
    EXPECT_EQ(jsb::EnumBounds<Tween>::low, -16384.0);
    EXPECT_EQ(jsb::EnumBounds<Tween>::high, 16383.0);
    using Inner = cocostudio::timeline::InnerActionType;
    EXPECT_EQ(jsb::EnumBounds<Inner>::low, 0.0);
    EXPECT_EQ(jsb::EnumBounds<Inner>::high, 3.0);
    using Direction = cocos2d::ui::ScrollView::Direction;
    EXPECT_EQ(jsb::EnumBounds<Direction>::low, -2147483648.0);
    EXPECT_EQ(jsb::EnumBounds<Direction>::high, 2147483647.0);
}

TEST_F(EnumParameters, AThrowingValueOfIsRefusedWithItsExceptionPending) {
    JS::RootedValue input(cx, value("({valueOf() { throw 'thrown'; }})"));
    cocos2d::tweenfunc::TweenType stored = cocos2d::tweenfunc::Linear;
    EXPECT_FALSE(jsb::jsval_to_enum(cx, input, &stored));
    EXPECT_TRUE(JS_IsExceptionPending(cx));
    EXPECT_EQ(stored, cocos2d::tweenfunc::Linear);
}

} // namespace

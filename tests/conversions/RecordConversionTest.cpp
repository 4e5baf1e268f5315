/*
 * Covers the conversion of script objects into the engine's small records, from points and colours
 * to matrices, boxes and rays. Plain rules run as tables whose rows give a script source, whether
 * it is accepted and the record expected; fetch order, leftovers and exceptions are checked step
 * by step. The converters differ in ways the tests hold apart: whether a missing number becomes
 * NaN, zero or a refusal, whether a refusal is silent or raises an exception, and whether a
 * refused target keeps its old contents.
 */
#include "ConversionFixture.h"
#include "js_manual_conversions.h"

#include <cmath>
#include <string>

namespace {

using cocos2d::Color3B;
using cocos2d::Color4B;
using cocos2d::Color4F;
using cocos2d::Vec2;
using cocos2d::Vec3;

using RecordConversions = Conversions;

// Components go through the script's own number conversion, so '3' gives 3 and true gives 1, and a
// surplus z is ignored. 1e300 is beyond a float and becomes infinity, still accepted. A number or
// a string is refused as a whole, even though the language could wrap it in an object.
TEST_F(RecordConversions, PointsAndSizesConvertEveryComponentByTheNumberRule) {
    const std::vector<Row<Vec2>> points = {
        {"({x: 1, y: 2})", true, Vec2(1, 2)},
        {"({x: '3', y: true, z: 9})", true, Vec2(3, 1)},
        {"({x: 0.1, y: -2.5})", true, Vec2(0.1f, -2.5f)},
        {"({x: 1e300, y: -1e300})", true, Vec2(HUGE_VALF, -HUGE_VALF)},
        {"null", false, {}},
        {"undefined", false, {}},
        {"5", false, {}},
        {"'{x: 1}'", false, {}},
    };
    expectTable<Vec2>(jsval_to_Vec2, points, Vec2(77, 77));
    // The same table runs again because both point converters have to give the same answers.
    expectTable<Vec2>(jsval_to_Point, points, Vec2(77, 77));
    // null converts to 0, and [7] to 7 by way of its text "7".
    expectTable<cocos2d::Size>(
        jsval_to_Size,
        {{"({width: 10, height: '20'})", true, {10, 20}}, {"({width: null, height: [7]})", true, {0, 7}}}, {77, 77});
    expectTable<cocos2d::Rect>(jsval_to_Rect,
                               {{"({x: 1, y: 2, width: 3, height: 4})", true, {1, 2, 3, 4}}, {"7", false, {}}},
                               {77, 77, 77, 77});
}

// The absent y reads as undefined, which converts to NaN, and the two-dimensional converter stores
// that. isnan is needed for the check because NaN never equals itself.
TEST_F(RecordConversions, AMissingComponentIsNaNNotAFailure) {
    JS::RootedValue v(cx, value("({x: 1})"));
    Vec2 point;
    ASSERT_TRUE(jsval_to_Vec2(cx, v, &point));
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_TRUE(std::isnan(point.y));
}

TEST_F(RecordConversions, AllPropertiesAreFetchedBeforeAnyIsConverted) {
    // Each getter logs "get" with its name, and the object it returns logs the bare name once
    // valueOf runs. Converting each component right after its fetch would give "get x,x,get y,y"
    // instead.
    JS::RootedValue v(cx, value(R"((function () {
        var seen = globalThis.seen = [];
        function component(name, number) {
            seen.push('get ' + name);
            return {valueOf() { seen.push(name); return number; }};
        }
        return {get x() { return component('x', 1); }, get y() { return component('y', 2); }};
    })())"));
    Vec2 point;
    ASSERT_TRUE(jsval_to_Vec2(cx, v, &point));
    EXPECT_EQ(eval("seen.join()"), "get x,get y,x,y");
}

// Unlike the point converters, these turn a NaN component into a refusal, whether it comes from a
// missing property, from text such as 'deep' or from NaN itself.
TEST_F(RecordConversions, ThreeDimensionalRecordsRefuseNaN) {
    expectTable<Vec3>(jsval_to_Vec3,
                      {{"({x: 1, y: 2, z: 3})", true, Vec3(1, 2, 3)},
                       {"({x: 1, y: 2})", false, {}},
                       {"({x: 1, y: 2, z: 'deep'})", false, {}}},
                      Vec3(77, 77, 77));
    expectTable<cocos2d::Vec4>(
        jsval_to_Vec4, {{"({x: 1, y: 2, z: 3, w: 4})", true, {1, 2, 3, 4}}, {"({x: 1, y: 2, z: 3})", false, {}}},
        {77, 77, 77, 77});
    expectTable<cocos2d::Quaternion>(
        jsval_to_Quaternion,
        {{"({x: 0, y: 0, z: 0.5, w: 2})", true, {0, 0, 0.5f, 2}}, {"({x: 0, y: 0, z: 0, w: NaN})", false, {}}},
        {77, 77, 77, 77});
}

// Byte colours wrap instead of clamping: 300 gives 44, -1 gives 255, and both 'x' and 3e9 give 0.
// The float colour divides by 255 without clamping either, so 510 becomes 2 and -255 becomes -1.
TEST_F(RecordConversions, ColoursUseTheByteStoreOrAUnitScale) {
    expectTable<Color3B>(jsval_to_Color3B,
                         {{"({r: 300, g: -1, b: 'x'})", true, Color3B(44, 255, 0)},
                          {"({r: 255, g: 128.9, b: 3e9})", true, Color3B(255, 128, 0)},
                          {"null", false, {}}},
                         Color3B(7, 7, 7));
    expectTable<Color4B>(jsval_to_Color4B, {{"({r: 1, g: 2, b: 3, a: 256})", true, Color4B(1, 2, 3, 0)}},
                         Color4B(7, 7, 7, 7));
    expectTable<Color4F>(jsval_to_Color4F,
                         {{"({r: 255, g: 0, b: 51, a: 255})", true, Color4F(1, 0, 51.0f / 255.0f, 1)},
                          {"({r: 510, g: -255, b: 0, a: 0})", true, Color4F(2, -1, 0, 0)}},
                         Color4F(7, 7, 7, 7));
}

// A missing dst becomes NaN, which this store turns into 0, so the record is accepted with a zero
// factor; -1 wraps to 4294967295.
TEST_F(RecordConversions, BlendFactorsUseTheUint32Store) {
    expectTable<cocos2d::BlendFunc>(jsval_to_BlendFunc,
                                    {{"({src: 1, dst: 771})", true, {1, 771}},
                                     {"({src: -1, dst: 0})", true, {4294967295u, 0}},
                                     {"({src: 1})", true, {1, 0}}},
                                    {7, 7});
}

TEST_F(RecordConversions, AccelerationKeepsDoubles) {
    JS::RootedValue v(cx, value("({x: 0.1, y: -0.2, z: 9.81, timestamp: 1234.5678})"));
    cocos2d::Acceleration sample;
    ASSERT_TRUE(jsval_to_Acceleration(cx, v, &sample));
    // Exact comparison with the double literal works only because no component passes through a
    // float, which would change 0.1.
    EXPECT_EQ(sample.x, 0.1);
    EXPECT_EQ(sample.y, -0.2);
    EXPECT_EQ(sample.z, 9.81);
    EXPECT_EQ(sample.timestamp, 1234.5678);
}

TEST_F(RecordConversions, AffineTransformsTakeAnyValueWithAnObjectForm) {
    JS::RootedValue v(cx, value("({a: 1, b: 2, c: 3, d: 4, tx: 5, ty: 6})"));
    cocos2d::AffineTransform t{};
    ASSERT_TRUE(jsval_to_AffineTransform(cx, v, &t));
    EXPECT_TRUE(cocos2d::AffineTransformEqualToTransform(t, cocos2d::AffineTransformMake(1, 2, 3, 4, 5, 6)));

    v = value("5");
    ASSERT_TRUE(jsval_to_AffineTransform(cx, v, &t)) << "a number's wrapper has no components: all NaN";
    EXPECT_TRUE(std::isnan(t.a) && std::isnan(t.ty));

    // The previous step left NaN in every component checked, and NaN equals nothing, so a known
    // matrix is needed to show that the refusals write nothing.
    t = cocos2d::AffineTransform::IDENTITY;
    for (const char* noObject : {"null", "undefined"}) {
        v = value(noObject);
        EXPECT_FALSE(jsval_to_AffineTransform(cx, v, &t)) << noObject;
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
    EXPECT_TRUE(cocos2d::AffineTransformEqualToTransform(t, cocos2d::AffineTransform::IDENTITY));
}

TEST_F(RecordConversions, MatricesNeedSixteenNumbers) {
    JS::RootedValue v(cx, value("[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15.5]"));
    cocos2d::Mat4 matrix;
    ASSERT_TRUE(jsval_to_Mat4(cx, v, &matrix));
    // Element i of the array lands in m[i], with no transposing on the way.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(matrix.m[i], static_cast<float>(i));
    EXPECT_EQ(matrix.m[15], 15.5f);

    // The length is checked before anything is written: fifteen elements raise an error and leave
    // the identity whole.
    matrix = cocos2d::Mat4::IDENTITY;
    v = value("[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]");
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &matrix));
    EXPECT_EQ(takeExceptionMessage(), "array length error: 15, was expecting 16");
    EXPECT_EQ(matrix, cocos2d::Mat4::IDENTITY);

    // Elements have to be real numbers here, so the string '3' is refused although the point
    // converters would take it. The matrix still holds the identity, whose m[3] is 0, which shows
    // that writing stopped at the bad element.
    v = value("[7, 7, 7, '3', 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]");
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &matrix));
    EXPECT_EQ(takeExceptionMessage(), "not supported type in matrix");
    EXPECT_EQ(matrix.m[2], 7.0f) << "the floats before the bad element stay written";
    EXPECT_EQ(matrix.m[3], 0.0f);

    // A length property alone does not make an array.
    v = value("({length: 16})");
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &matrix));
    EXPECT_FALSE(JS_IsExceptionPending(cx)) << "what is no array is refused silently";
}

TEST_F(RecordConversions, BoxesAndRaysTakeEveryVectorOrNothing) {
    const std::string axes =
        "center: {x: 1, y: 2, z: 3}, xAxis: {x: 1, y: 0, z: 0}, yAxis: {x: 0, y: 1, z: 0}, zAxis: {x: 0, y: 0, z: 1}, "
        "extentX: {x: 4, y: 0, z: 0}, extentY: {x: 0, y: 5, z: 0}, extentZ: {x: 0, y: 0, z: 6}";
    JS::RootedValue v(cx, value("({" + axes + ", extents: {x: 4, y: 5, z: 6}})"));
    cocos2d::OBB box;
    ASSERT_TRUE(jsval_to_OBB(cx, v, &box));
    EXPECT_EQ(box._center, Vec3(1, 2, 3));
    EXPECT_EQ(box._extents, Vec3(4, 5, 6));
    EXPECT_EQ(box._extentZ, Vec3(0, 0, 6));

    // Only extents is at fault: its missing z is NaN, which the three-dimensional vector refuses,
    // and that refuses the whole box.
    v = value("({" + axes + ", extents: {x: 8, y: 8}})");
    const cocos2d::OBB before = box;
    EXPECT_FALSE(jsval_to_OBB(cx, v, &box));
    EXPECT_EQ(box._center, before._center) << "a refused box is left untouched";
    EXPECT_EQ(box._extents, before._extents);

    v = value("({origin: {x: 1, y: 1, z: 1}, direction: {x: 0, y: 0, z: -2}})");
    cocos2d::Ray ray;
    ASSERT_TRUE(jsval_to_Ray(cx, v, &ray));
    EXPECT_EQ(ray._origin, Vec3(1, 1, 1));
    EXPECT_EQ(ray._direction, Vec3(0, 0, -1)) << "set by the ray, which keeps a unit direction";
    // Without a direction there is no second vector to convert, so the ray is refused.
    v = value("({origin: {x: 1, y: 1, z: 1}})");
    EXPECT_FALSE(jsval_to_Ray(cx, v, &ray));
}

// Two differences from jsval_to_Vec2 are pinned here. null is printed and raised as an exception,
// with the point left as it was, and 5 is accepted: its wrapper has neither x nor y, so both
// components become NaN.
TEST_F(RecordConversions, TheOlderPointConverterReportsValuesWithoutObjectForm) {
    JS::RootedValue v(cx, value("null"));
    Vec2 point(7, 7);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(jsval_to_CCPoint(cx, v, &point));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), bindingReport("jsval_to_CCPoint", "Not a valid JS object"));
    EXPECT_EQ(takeExceptionMessage(), "Not a valid JS object");
    EXPECT_EQ(point, Vec2(7, 7));

    v = value("5");
    ASSERT_TRUE(jsval_to_CCPoint(cx, v, &point));
    EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y));
}

} // namespace

// The point natives of "cc" and the geometry natives of "cc.math": every one
// takes an exact number of arguments, converts all of them, does one engine
// operation in single precision and converts its result.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <tuple>
#include <utility>

namespace {

using cocos2d::Mat4;
using cocos2d::OBB;
using cocos2d::Quaternion;
using cocos2d::Ray;
using cocos2d::Vec2;
using cocos2d::Vec3;

// The eight corners of a box, in the engine's order.
struct Corners {
    // Wrapped in a struct because a function cannot return an array, and so that the result type
    // alone selects the MathValue that builds the script array.
    Vec3 points[8];
};

// How each kind of value crosses: `in` converts an argument, `out` makes
// the result (false when it cannot be stored).
template <class T>
struct MathValue;

// For types that are only ever arguments. Without an `out`, an operation returning such a type
// does not compile.
template <class T, bool (*To)(JSContext*, JS::HandleValue, T*)>
struct InputValue {
    static bool in(JSContext* cx, JS::HandleValue v, T* out) { return To(cx, v, out); }
};

// Adds the way back for types that can also be results. The maker returns a plain value with no
// sign of failure, so `out` always reports success.
template <class T, bool (*To)(JSContext*, JS::HandleValue, T*), JS::Value (*From)(JSContext*, const T&)>
struct RecordValue : InputValue<T, To> {
    static bool out(JSContext* cx, const T& value, JS::MutableHandleValue rval) {
        rval.set(From(cx, value));
        return true;
    }
};

template <>
struct MathValue<Vec2> : RecordValue<Vec2, jsval_to_Point, jsval_from_Point> {};
// The converters are template arguments, so supporting a further type takes one more
// specialization of this form.
template <>
struct MathValue<Vec3> : RecordValue<Vec3, jsval_to_Vec3, jsval_from_Vec3> {};
template <>
struct MathValue<Quaternion> : RecordValue<Quaternion, jsval_to_Quaternion, jsval_from_Quaternion> {};
template <>
struct MathValue<Mat4> : RecordValue<Mat4, jsval_to_Mat4, jsval_from_Mat4> {};
template <>
struct MathValue<OBB> : InputValue<OBB, jsval_to_OBB> {};
template <>
struct MathValue<Ray> : InputValue<Ray, jsval_to_Ray> {};

template <>
struct MathValue<float> {
    // Follows the script's own number rules: "2" gives 2, undefined gives NaN, and a throwing
    // valueOf fails the argument. Narrowing to single precision rounds, so a script's 0.1 enters
    // the operation as about 0.10000000149.
    static bool in(JSContext* cx, JS::HandleValue v, float* out) {
        double number = 0;
        if (!JS::ToNumber(cx, v, &number)) return false;
        *out = static_cast<float>(number);
        return true;
    }
    static bool out(JSContext*, float number, JS::MutableHandleValue rval) {
        // The engine may pack other kinds of value into NaN bit patterns, so a NaN from the
        // arithmetic must be brought to the standard one before it becomes a script value.
        rval.set(JS::CanonicalizedDoubleValue(number));
        return true;
    }
};

// Result only: an operation that takes a bool parameter would find no `in` and not compile.
template <>
struct MathValue<bool> {
    static bool out(JSContext*, bool truth, JS::MutableHandleValue rval) {
        rval.setBoolean(truth);
        return true;
    }
};

template <>
struct MathValue<Corners> {
    static bool out(JSContext* cx, const Corners& corners, JS::MutableHandleValue rval) {
        JS::RootedObject array(cx, JS::NewArrayObject(cx, 8));
        if (!array) return false;
        for (uint32_t i = 0; i < 8; ++i) {
            // Rooted because storing the element can allocate, and a collection then must not lose
            // the new corner. A failed store abandons the array, and the caller reports it.
            JS::RootedValue corner(cx, jsval_from_Vec3(cx, corners.points[i]));
            if (!JS_SetElement(cx, array, i, corner)) return false;
        }
        rval.setObject(*array);
        return true;
    }
};

// Declared without a body, so that only plain function pointers, matched by the specialization
// below, can be used.
template <auto Operation>
struct MathNative;

// Takes the whole calling convention from the operation's signature. For pMult, R is Vec2 and A is
// Vec2, float: the native wants exactly 2 arguments, converts the first as a point and the second
// as a number, and returns a point.
template <class R, class... A, R (*Operation)(A...)>
struct MathNative<Operation> {
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, int line) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != sizeof...(A)) {
            jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", argc,
                          static_cast<unsigned>(sizeof...(A)));
            return false;
        }
        // The decayed types make the tuple own its values, even for an operation that takes
        // references.
        std::tuple<std::decay_t<A>...> values;
        JS::RootedValue result(cx);
        // The && matters: the operation runs only once every argument has converted, never on
        // half-filled values.
        if (convertAll(cx, args, values, std::index_sequence_for<A...>()) &&
            MathValue<R>::out(cx, std::apply(Operation, values), &result)) {
            args.rval().set(result);
            return true;
        }
        jsbReportError(cx, unitSourcePath, line, name, "Error processing arguments");
        return false;
    }

private:
    // Every argument is converted, also after one has failed.
    template <class Tuple, size_t... I>
    static bool convertAll(JSContext* cx, const JS::CallArgs& args, Tuple& values, std::index_sequence<I...>) {
        // The conversion stands to the left of && so that it runs whatever ok holds. If the first
        // of two fails, the second still converts and true && false keeps ok false. The comma fold
        // fixes the order from left to right, which scripts can observe through their getters.
        bool ok = true;
        ((ok = MathValue<std::tuple_element_t<I, Tuple>>::in(cx, args[I], &std::get<I>(values)) && ok), ...);
        return ok;
    }
};

// Free functions give the engine's operators and methods the plain signature that MathNative takes
// apart; the parameter types decide how the script's arguments are read.
Vec2 pAdd(Vec2 a, Vec2 b) { return a + b; }
Vec2 pSub(Vec2 a, Vec2 b) { return a - b; }
Vec2 pNeg(Vec2 a) { return -a; }
Vec2 pMult(Vec2 a, float s) { return a * s; }
Vec2 pMidpoint(Vec2 a, Vec2 b) { return a.getMidpoint(b); }
float pDot(Vec2 a, Vec2 b) { return a.dot(b); }
// The cross product of two plane vectors is a single number: (1, 0) with (0, 1) gives 1.
float pCross(Vec2 a, Vec2 b) { return a.cross(b); }
// A quarter turn counterclockwise, (1, 0) to (0, 1); pRPerp turns the other way, to (0, -1).
Vec2 pPerp(Vec2 a) { return a.getPerp(); }
Vec2 pRPerp(Vec2 a) { return a.getRPerp(); }
Vec2 pProject(Vec2 a, Vec2 b) { return a.project(b); }
// Multiplies the two as complex numbers: the angles add and the lengths multiply, so b should have
// length 1 for a pure turn.
Vec2 pRotate(Vec2 a, Vec2 b) { return a.rotate(b); }
Vec2 pNormalize(Vec2 a) { return a.getNormalized(); }
Vec2 pClamp(Vec2 a, Vec2 low, Vec2 high) { return a.getClampPoint(low, high); }
// Skips the square root: (3, 4) gives 25 here and 5 from pLength.
float pLengthSQ(Vec2 a) { return a.getLengthSq(); }
float pLength(Vec2 a) { return a.getLength(); }
float pDistanceSQ(Vec2 a, Vec2 b) { return a.getDistanceSq(b); }
float pDistance(Vec2 a, Vec2 b) { return a.getDistance(b); }

Corners obbGetCorners(OBB box) {
    Corners corners;
    box.getCorners(corners.points);
    return corners;
}
bool obbIntersects(OBB a, OBB b) { return a.intersects(b); }
bool rayIntersectsObb(Ray ray, OBB box) { return ray.intersects(box); }
Mat4 mat4CreateTranslation(Vec3 t) { return Mat4::createTranslation(t); }
Mat4 mat4CreateRotation(Quaternion q) { return Mat4::createRotation(q); }
// The order of the operands counts, since matrix products do not commute; the same holds for
// quatMultiply.
Mat4 mat4Multiply(Mat4 a, Mat4 b) { return a * b; }
// transformVector treats v as a direction, with a fourth coordinate of 0, so the matrix's
// translation has no effect on the result.
Vec3 mat4MultiplyVec3(Mat4 m, Vec3 v) { return m.transformVector(v); }
Quaternion quatMultiply(Quaternion a, Quaternion b) { return a * b; }

} // namespace

// The native's own name goes along as text, and __LINE__ is taken where the macro is used, so an
// error report points to the entry in the list below.
#define JSB_DEFINE_MATH_NATIVE(native, operation)                                                                   \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                                                       \
        return MathNative<&operation>::call(cx, argc, vp, #native, __LINE__);                                        \
    }

// These stand outside the unnamed namespace, so that other source files can link to them. The
// argument count is not given here but follows from the operation: ccpNeg wants 1, ccpAdd 2 and
// ccpClamp 3.
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpAdd, pAdd)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpSub, pSub)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpNeg, pNeg)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpMult, pMult)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpMidpoint, pMidpoint)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpDot, pDot)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpCross, pCross)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpPerp, pPerp)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpRPerp, pRPerp)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpProject, pProject)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpRotate, pRotate)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpNormalize, pNormalize)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpClamp, pClamp)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpLengthSQ, pLengthSQ)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpLength, pLength)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpDistanceSQ, pDistanceSQ)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccpDistance, pDistance)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccobbGetCorners, obbGetCorners)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccobbIntersects, obbIntersects)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccrayIntersectsObb, rayIntersectsObb)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccmat4CreateTranslation, mat4CreateTranslation)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccmat4CreateRotation, mat4CreateRotation)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccmat4Multiply, mat4Multiply)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccmat4MultiplyVec3, mat4MultiplyVec3)
JSB_DEFINE_MATH_NATIVE(js_cocos2dx_ccquatMultiply, quatMultiply)

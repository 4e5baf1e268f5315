// The polygon formulas on "cp" and the PolyShape constructor.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace {

using namespace jsb::physics;
namespace c62 = chipmunk62;

} // namespace

// Turns script lists of vectors into C++ vertex arrays and hands them to the physics adapter,
// either to measure a polygon or to build one as a shape. The area, centroid and moment calls
// check the argument count, convert, and return a number or a vector, keeping nothing afterwards.
// The constructor does more: it ties the new shape to a script object, which also holds on to the
// body's object.
bool JSB_cpAreaForPoly(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpAreaForPoly", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    std::vector<cpVect> verts;
    if (!jsval_to_array_of_cpvect(cx, args[0], &verts)) return fail(cx, site, "Error parsing array");
    // The double is canonicalized because SpiderMonkey packs other kinds of value into NaN bit
    // patterns, so a raw NaN from the formula could be misread.
    args.rval().set(JS::CanonicalizedDoubleValue(c62::cpAreaForPoly(static_cast<int>(verts.size()), verts.data())));
    return true;
}

bool JSB_cpCentroidForPoly(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpCentroidForPoly", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    std::vector<cpVect> verts;
    if (!jsval_to_array_of_cpvect(cx, args[0], &verts)) return fail(cx, site, "Error parsing args");
    args.rval().set(jsval_from_cpVect(cx, c62::cpCentroidForPoly(static_cast<int>(verts.size()), verts.data())));
    return true;
}

bool JSB_cpMomentForPoly(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpMomentForPoly", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, site, badCount);
    cpFloat mass = 0;
    std::vector<cpVect> verts;
    cpVect offset{};
    // The three conversions run before their results are tested, so a mass that fails to convert
    // does not keep the list and the offset from being converted.
    const bool okMass = Argument<cpFloat>::convert(cx, args[0], mass, nullptr);
    const bool okVerts = jsval_to_array_of_cpvect(cx, args[1], &verts);
    const bool okOffset = jsval_to_cpVect(cx, args[2], &offset);
    if (!okMass || !okVerts || !okOffset) return fail(cx, site, "Error parsing args");
    args.rval().set(JS::CanonicalizedDoubleValue(
        c62::cpMomentForPoly(mass, static_cast<int>(verts.size()), verts.data(), offset)));
    return true;
}

// 6.2 moved the caller's vertices in place, which a script's list cannot be
// given back as: the call is refused, saying what to do instead.
bool JSB_cpRecenterPoly(JSContext* cx, unsigned, JS::Value*) {
    static constexpr jsb::WrapperSite site{"JSB_cpRecenterPoly", manualUnit, __LINE__};
    return fail(cx, site,
                "cp.recenterPoly is not available: it would move the vertices in place; subtract "
                "cp.centroidForPoly(verts) from each vertex instead");
}

bool JSB_cpPolyShape_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpPolyShape_constructor", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, site, badCount);
    // Made before the arguments are converted, and rooted because those conversions can run
    // scripts and the collector. If one fails, the object is dropped without ever having had a
    // shape.
    JS::RootedObject object(cx, newPhysicsObject(cx, JSB_cpPolyShape_class));
    if (!object) return false;
    cpBody* body = nullptr;
    JSObject* bodyObject = nullptr;
    std::vector<cpVect> verts;
    cpVect offset{};
    const bool okBody = Argument<cpBody*>::convert(cx, args[0], body, &bodyObject);
    const bool okVerts = jsval_to_array_of_cpvect(cx, args[1], &verts);
    const bool okOffset = jsval_to_cpVect(cx, args[2], &offset);
    if (!okBody || !okVerts || !okOffset) return fail(cx, site, badArguments);
    cpShape* shape = c62::cpPolyShapeNew(body, static_cast<int>(verts.size()), verts.data(), offset);
    if (!shape) return fail(cx, site, c62::takeRefusal());
    // Reached only with a shape that is not null, so a refused call leaves nothing for the object
    // to adopt.
    adoptHandle(object, shape, 0);
    // Keeps the body's script object alive as long as the shape's. The slot is filled from
    // args[0], not bodyObject, since the later conversions may have let the collector move the
    // object and leave that raw pointer stale. JSB_cpShape_setBody replaces the same slot.
    JS::SetReservedSlot(object, keptSlotA, args[0]);
    args.rval().setObject(*object);
    return true;
}

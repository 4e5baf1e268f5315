// The shape members that are more than one adapter call: the queries of one
// shape, "active", a polygon's vertices and planes, the box sides, and the
// fields of the query results.
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

#include "ConversionSupport.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace jsb::physics {

namespace {

namespace c62 = chipmunk62;

// The plane copies each polygon's "planes" objects own, by edge, so that
// reading "planes" again gives the same objects while they live.
std::unordered_map<cpShape*, std::vector<c62::cpSplittingPlane62*>>& planeCopies() {
    // Allocated once and not destroyed at exit, so a plane released late in shutdown still finds
    // the map.
    static auto* copies = new std::unordered_map<cpShape*, std::vector<c62::cpSplittingPlane62*>>();
    return *copies;
}

CProxyRecord* thisShapeRecord(JSContext* cx, const JS::CallArgs& args, const PhysicsClass& cls, const char* name) {
    // The site is built here from the caller's name, so a report names that wrapper but carries
    // the line of this helper.
    return thisRecord(cx, args, cls, WrapperSite{name, autoClassesUnit, __LINE__});
}

// Gives the object for one edge of a shape, reusing the one made by an earlier read if it is still
// registered, and null if a new one cannot be made.
JS::Value planeObject(JSContext* cx, cpShape* shape, size_t index, const c62::cpSplittingPlane62& plane) {
    std::vector<c62::cpSplittingPlane62*>& copies = planeCopies()[shape];
    // Grows the list just far enough for this edge: index 2 on an empty list gives three entries,
    // all null until filled. Entries are not removed when a polygon has fewer edges later.
    if (copies.size() <= index) copies.resize(index + 1, nullptr);
    if (copies[index]) {
        // The copy is refreshed in place, so an object a script already holds shows the current
        // plane, and anything the script had stored in its fields is overwritten.
        if (JSObject* existing = jsb_object_from_c_handle(copies[index])) {
            *copies[index] = plane;
            return JS::ObjectValue(*existing);
        }
    }
    // If making the object leads to releaseSplittingPlane for older planes, that only sets entries
    // to null and never resizes a list, so the copies reference stays valid.
    JSObject* object = newPhysicsObject(cx, JSB_cpSplittingPlane_class);
    if (!object) return JS::NullValue();
    copies[index] = new c62::cpSplittingPlane62(plane);
    adoptHandle(object, copies[index], 0);
    return JS::ObjectValue(*object);
}

// A query of one shape at the given points: a result object owning its
// record, or null when the query says it met nothing.
template <unsigned Points, class Info, class Run>
bool shapeQuery(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& infoClass,
                Run run) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != Points) return fail(cx, site, badCount);
    CProxyRecord* record = thisRecord(cx, args, JSB_cpShape_class, site);
    if (!record) return false;
    cpVect points[Points] = {};
    bool converted = true;
    for (unsigned i = 0; i < Points; ++i) {
        // The running result comes last in the chain, so a point that fails without throwing does
        // not stop the next from being converted, yet the failure sticks. Once an exception is
        // pending, the remaining points are skipped, so no further script runs on top of it.
        converted = !JS_IsExceptionPending(cx) && jsval_to_cpVect(cx, args[i], &points[i]) && converted;
    }
    if (!converted) return fail(cx, site, badArguments);
    Info info{};
    // The info starts zeroed, and a run that returns false discards it, so a miss is a successful
    // call giving null and not an error.
    if (!run(static_cast<cpShape*>(record->handle), points, &info)) {
        args.rval().setNull();
        return true;
    }
    // infoObject copies the record to the heap, so the result does not depend on this stack
    // variable.
    args.rval().set(infoObject(cx, infoClass, info));
    return true;
}

} // namespace

// Frees a plane copy made by planeObject. A handle that is not owned is left alone, since
// something else is responsible for it.
void releaseSplittingPlane(void* handle, bool owned) {
    if (!owned) return;
    auto* plane = static_cast<c62::cpSplittingPlane62*>(handle);
    // The handle does not say which shape it came from, so the lists of all shapes are searched.
    // This must come before the delete: an entry left behind would have planeObject look up and
    // write to freed memory. The entry becomes null instead of being erased because its position
    // is the edge index.
    for (auto& entry : planeCopies()) std::replace(entry.second.begin(), entry.second.end(), plane, static_cast<c62::cpSplittingPlane62*>(nullptr));
    delete plane;
}

cpFloat bodyVelocityX(cpBody* body) { return c62::cpBodyGetVel(body).x; }
cpFloat bodyVelocityY(cpBody* body) { return c62::cpBodyGetVel(body).y; }

// Interpolates linearly between the ends: from (0, 0) to (8, 4) with t at 0.25 gives (2, 1). The
// caller must pass the ends used in the query, as the record is only asked for t.
cpVect hitPoint(c62::cpSegmentQueryInfo* info, cpVect start, cpVect end) { return cpvlerp(start, end, info->t); }

// Scales the full length by t: from (0, 0) to (3, 4) with t at 0.5 gives 5 * 0.5 = 2.5. The cast
// to float drops the extra digits before the value widens to cpFloat again.
cpFloat hitDist(c62::cpSegmentQueryInfo* info, cpVect start, cpVect end) {
    return static_cast<float>(cpvdist(start, end) * info->t);
}

} // namespace jsb::physics

using namespace jsb::physics;
namespace c62 = chipmunk62;

bool JSB_cpShape_active(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpShape_active", autoClassesUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, site, badCount);
    CProxyRecord* record = thisRecord(cx, args, JSB_cpShape_class, site);
    if (!record) return false;
    // A real boolean, unlike the 0 or 1 that resultOf gives for a cpBool.
    args.rval().setBoolean(c62::cpShapeActive(static_cast<cpShape*>(record->handle)));
    return true;
}

// The shape keeps its new body's object alive, as it kept the first one.
bool JSB_cpShape_setBody(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpShape_setBody", autoClassesUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    CProxyRecord* record = thisRecord(cx, args, JSB_cpShape_class, site);
    if (!record) return false;
    cpBody* body = nullptr;
    JSObject* bodyObject = nullptr;
    if (!Argument<cpBody*>::convert(cx, args[0], body, &bodyObject)) return fail(cx, site, badArguments);
    // On refusal the call ends before the slot below is written, so the object goes on holding the
    // previous body.
    if (!c62::cpShapeSetBody(static_cast<cpShape*>(record->handle), body))
        return fail(cx, site, c62::takeRefusal());
    // Overwriting the slot also lets go of the former body's object. As in the polygon
    // constructor, the argument is read again because the converted object pointer is not rooted.
    JS::SetReservedSlot(&args.thisv().toObject(), keptSlotA, args[0]);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpShape_nearestPointQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpShape_nearestPointQuery", autoClassesUnit, __LINE__};
    return shapeQuery<1, c62::cpNearestPointQueryInfo>(
        cx, argc, vp, site, JSB_cpNearestPointQueryInfo_class,
        [](cpShape* shape, const cpVect* points, c62::cpNearestPointQueryInfo* info) {
            c62::cpShapeNearestPointQuery(shape, points[0], info);
            // The query's own return value is not consulted, so a converted point yields an info
            // object and never null.
            return true;
        });
}

bool JSB_cpShape_segmentQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpShape_segmentQuery", autoClassesUnit, __LINE__};
    return shapeQuery<2, c62::cpSegmentQueryInfo>(
        cx, argc, vp, site, JSB_cpSegmentQueryInfo_class,
        [](cpShape* shape, const cpVect* points, c62::cpSegmentQueryInfo* info) {
            // Zero means the segment missed, which shapeQuery turns into null; otherwise the
            // filled info is returned.
            return c62::cpShapeSegmentQuery(shape, points[0], points[1], info) != 0;
        });
}

// Gives the vertices as one flat list of numbers, x before y: (0, 0), (4, 0), (0, 3) come out as
// 0, 0, 4, 0, 0, 3. The argument count is not checked, so extra arguments are ignored.
bool JSB_cpPolyShape_verts(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CProxyRecord* record = thisShapeRecord(cx, args, JSB_cpPolyShape_class, "JSB_cpPolyShape_verts");
    if (!record) return false;
    auto* shape = static_cast<cpPolyShape*>(record->handle);
    const int count = c62::cpPolyShapeGetNumVerts(shape);
    // Two slots for each vertex, so the count is widened to size_t before it is doubled.
    conversion::ArrayFiller numbers(cx, static_cast<size_t>(count) * 2);
    JS::RootedValue number(cx);
    for (int i = 0; i < count; ++i) {
        const cpVect vert = c62::cpPolyShapeGetVert(shape, i);
        number = JS::CanonicalizedDoubleValue(vert.x);
        numbers.append(number);
        number = JS::CanonicalizedDoubleValue(vert.y);
        numbers.append(number);
    }
    args.rval().set(numbers.result());
    return true;
}

// Builds a new array on each read, but its elements come from planeObject, so comparing one edge's
// object from two reads finds the same object while it lives.
bool JSB_cpPolyShape_planes(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CProxyRecord* record = thisShapeRecord(cx, args, JSB_cpPolyShape_class, "JSB_cpPolyShape_planes");
    if (!record) return false;
    auto* shape = static_cast<cpShape*>(record->handle);
    const std::vector<c62::cpSplittingPlane62> planes = c62::cpPolyShapeGetPlanes(static_cast<cpPolyShape*>(record->handle));
    conversion::ArrayFiller objects(cx, planes.size());
    JS::RootedValue object(cx);
    for (size_t i = 0; i < planes.size(); ++i) {
        // The position in planes serves as the edge's key in the map, so objects keep their
        // identity by index, not by the plane's values. The result is put in a rooted variable at
        // once, because appending or making the next object may collect.
        object = planeObject(cx, shape, i, planes[i]);
        objects.append(object);
    }
    args.rval().set(objects.result());
    return true;
}

// The Space methods that call scripts back: post-step calls, queries and
// iteration; and what a Space object's finalizer takes apart.
#include "chipmunk/PhysicsCollisionHandlers.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"
#include "chipmunk/PhysicsSpaceRecords.h"

#include "ScriptingCore.h"

namespace jsb::physics {

namespace {

namespace c62 = chipmunk62;

// Calls the function with the item's script object first; an item that has
// none is skipped. Failures are reported and go no further.
template <class... Extra>
void visitItem(ScriptVisit& visit, void* item, Extra... extra) {
    JSObject* object = jsb_object_from_c_handle(item);
    // Tested anew for each item, so once scripts may no longer be called the rest of the visit
    // runs through without calling any.
    if (!object || !mayCallScripts(visit.cx)) return;
    JSContext* cx = visit.cx;
    // The array roots the arguments for the length of the call. A measured visit has two extras
    // and so three slots: the shape at 0, the number at 1, the vector at 2.
    JS::RootedValueArray<1 + sizeof...(Extra)> args(cx);
    args[0].setObject(*object);
    // Slot 0 holds the object, so the extras start at 1; the comma fold runs left to right, which
    // keeps them in the order they were passed.
    size_t index = 1;
    ((args[index++].set(extra)), ...);
    JS::RootedValue result(cx);
    // The library's callbacks return nothing, so a failure cannot travel up through them. It is
    // dealt with here, and the query or iteration goes on with the next item.
    if (!callScript(cx, JS::NullHandleValue, visit.function, args, &result)) reportOrClearPendingException(cx);
}

// The function called with (shape, a number, a vector).
void visitMeasured(void* data, cpShape* shape, cpFloat number, cpVect vector) {
    // The data pointer is the address of the ScriptVisit on the stack of query, so it is good only
    // while that query runs.
    auto& visit = *static_cast<ScriptVisit*>(data);
    // Both values stay rooted here until visitItem returns, as it receives them as raw values.
    JS::RootedValue numberValue(visit.cx, JS::NumberValue(number));
    JS::RootedValue vectorValue(visit.cx, jsval_from_cpVect(visit.cx, vector));
    visitItem(visit, shape, numberValue.get(), vectorValue.get());
}

// Fits callbacks that bring nothing but the item: the each functions for bodies, shapes and
// constraints, and the point and box queries.
template <class T>
void visitOne(T* item, void* data) {
    visitItem(*static_cast<ScriptVisit*>(data), item);
}

// Layers as an unsigned 32-bit number, the group as a 32-bit integer.
bool convertFilter(JSContext* cx, JS::HandleValue layersValue, JS::HandleValue groupValue, c62::cpLayers& layers,
                   cpGroup& group) {
    uint32_t layerBits = 0;
    int32_t groupNumber = 0;
    // Both conversions run even if the first fails, and both outputs are written either way;
    // callers use them only when the result is true.
    const bool okLayers = jsval_to_uint32_t(cx, layersValue, &layerBits);
    const bool okGroup = jsval_to_int32_t(cx, groupValue, &groupNumber);
    layers = layerBits;
    // The step through uint32_t keeps a negative group within 32 bits: -1 becomes 4294967295. Cast
    // directly to a wider unsigned type, it would be sign-extended to a different group.
    group = static_cast<cpGroup>(static_cast<uint32_t>(groupNumber));
    return okLayers && okGroup;
}

// The signature shared by the library's each functions. With T given first, the function itself
// can be a template argument, and its callback type is checked against visitOne<T>.
template <class T>
using EachFunction = void (*)(cpSpace*, void (*)(T*, void*), void*);

// Runs one of the library's each functions with the single script argument as visitor. Failures of
// that function end in visitItem, so the call still returns true to the script.
template <class T, EachFunction<T> Each>
bool eachItem(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    // Lives on this stack frame, which is enough because the iteration is over when Each returns.
    ScriptVisit visit{cx, args[0]};
    Each(space, visitOne<T>, &visit);
    args.rval().setUndefined();
    return true;
}

// The region of each query: the arguments before the layers and group,
// converted all before failure is judged, and the library call.
template <class Area, bool (*Convert)(JSContext*, JS::HandleValue, Area*),
          void (*Run)(cpSpace*, Area, c62::cpLayers, cpGroup, c62::cpSpacePointQueryFunc, void*)>
struct AreaQuery {
    // The number of leading arguments that describe the region; query and convertQuery place the
    // others by it. With 1, the layers are argument 1, the group 2 and the function 3, four in
    // all.
    static constexpr unsigned regionArgs = 1;
    struct Region {
        Area area;
    };
    static bool convert(JSContext* cx, const JS::CallArgs& args, Region& region) {
        return Convert(cx, args.get(0), &region.area);
    }
    // Goes through visitOne, so the script function gets the shape alone, without a distance or a
    // vector.
    static void run(cpSpace* space, const Region& region, c62::cpLayers layers, cpGroup group, ScriptVisit& visit) {
        Run(space, region.area, layers, group, visitOne<cpShape>, &visit);
    }
};
using PointQuery = AreaQuery<cpVect, jsval_to_cpVect, c62::cpSpacePointQuery>;
using BoxQuery = AreaQuery<cpBB, jsval_to_cpBB, c62::cpSpaceBBQuery>;

// A region of two arguments, a point and a greatest distance, which moves the layers to argument 2
// and the group to 3. It serves both query, through run, and queryFirst, through first, Info and
// infoClass.
struct NearestQuery {
    static constexpr unsigned regionArgs = 2;
    using Info = c62::cpNearestPointQueryInfo;
    struct Region {
        cpVect point;
        cpFloat maxDistance;
    };
    static bool convert(JSContext* cx, const JS::CallArgs& args, Region& region) {
        const bool okPoint = jsval_to_cpVect(cx, args.get(0), &region.point);
        const bool okDistance = Argument<cpFloat>::convert(cx, args.get(1), region.maxDistance, nullptr);
        return okPoint && okDistance;
    }
    static void run(cpSpace* space, const Region& region, c62::cpLayers layers, cpGroup group, ScriptVisit& visit) {
        // The lambda captures nothing, so that it converts to the plain function pointer the
        // library takes; the visit travels in the data pointer instead.
        c62::cpSpaceNearestPointQuery(
            space, region.point, region.maxDistance, layers, group,
            [](cpShape* shape, cpFloat distance, cpVect nearest, void* data) {
                visitMeasured(data, shape, distance, nearest);
            },
            &visit);
    }
    static cpShape* first(cpSpace* space, const Region& region, c62::cpLayers layers, cpGroup group, Info* info) {
        return c62::cpSpaceNearestPointQueryNearest(space, region.point, region.maxDistance, layers, group, info);
    }
    static const PhysicsClass& infoClass() { return JSB_cpNearestPointQueryInfo_class; }
};

// Has the same parts as NearestQuery, so the same two templates can drive it; the region here is
// the two end points.
struct SegmentQuery {
    static constexpr unsigned regionArgs = 2;
    using Info = c62::cpSegmentQueryInfo;
    struct Region {
        cpVect start;
        cpVect end;
    };
    static bool convert(JSContext* cx, const JS::CallArgs& args, Region& region) {
        const bool okStart = jsval_to_cpVect(cx, args.get(0), &region.start);
        const bool okEnd = jsval_to_cpVect(cx, args.get(1), &region.end);
        return okStart && okEnd;
    }
    static void run(cpSpace* space, const Region& region, c62::cpLayers layers, cpGroup group, ScriptVisit& visit) {
        c62::cpSpaceSegmentQuery(
            space, region.start, region.end, layers, group,
            [](cpShape* shape, cpFloat t, cpVect n, void* data) { visitMeasured(data, shape, t, n); },
            &visit);
    }
    static cpShape* first(cpSpace* space, const Region& region, c62::cpLayers layers, cpGroup group, Info* info) {
        return c62::cpSpaceSegmentQueryFirst(space, region.start, region.end, layers, group, info);
    }
    static const PhysicsClass& infoClass() { return JSB_cpSegmentQueryInfo_class; }
};

// The region, the layers and the group of a query call (missing arguments
// read as undefined); false when any failed.
template <class Q>
bool convertQuery(JSContext* cx, const JS::CallArgs& args, typename Q::Region& region, c62::cpLayers& layers,
                  cpGroup& group) {
    const bool okRegion = Q::convert(cx, args, region);
    // The filter follows the region directly. For a segment query regionArgs is 2, so the layers
    // are read from argument 2 and the group from argument 3.
    const bool okFilter = convertFilter(cx, args.get(Q::regionArgs), args.get(Q::regionArgs + 1), layers, group);
    return okRegion && okFilter;
}

// A query that calls a script function for every shape it meets.
template <class Q>
bool query(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Region, layers, group and function: 1 + 3 = 4 arguments for a point or box query, 2 + 3 = 5
    // for a nearest-point or segment query. One more or one fewer fails before anything is
    // converted.
    if (argc != Q::regionArgs + 3) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    typename Q::Region region{};
    c62::cpLayers layers = 0;
    cpGroup group = 0;
    if (!convertQuery<Q>(cx, args, region, layers, group)) return fail(cx, site, badArguments);
    ScriptVisit visit{cx, args[Q::regionArgs + 2]};
    Q::run(space, region, layers, group, visit);
    args.rval().setUndefined();
    return true;
}

// A query for the first shape met: a result object owning its record, or null.
template <class Q>
bool queryFirst(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    // Unlike query, this does not check the count: missing arguments reach the converters as
    // undefined, which decide whether the call fails, and surplus ones are not read.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    typename Q::Region region{};
    c62::cpLayers layers = 0;
    cpGroup group = 0;
    if (!convertQuery<Q>(cx, args, region, layers, group)) return fail(cx, site, badArguments);
    typename Q::Info info{};
    // Meeting no shape is a normal outcome, not a failure: the script gets null, and the local
    // record is not used.
    if (!Q::first(space, region, layers, group, &info)) {
        args.rval().setNull();
        return true;
    }
    args.rval().set(infoObject(cx, Q::infoClass(), info));
    return true;
}

} // namespace

// A wrapper that does not own its space leaves the space as it is: the
// space goes on with its members, handlers and post-step calls. An owned
// space lets go of all of them at once, even when the call in progress that
// uses it (its step, from one of its call-outs) frees it only as it ends.
// Its static body goes with it: the objects that stood for that body stand
// for nothing from then on.
void releaseSpace(void* handle, bool owned) {
    auto* space = static_cast<cpSpace*>(handle);
    // Both tests come before anything is dropped, so a space that is not owned, or a handle not
    // kept as a Space, leaves every table as it was.
    if (!owned || !c62::isKept(space, c62::Family::Space)) return;
    dropHandlersOf(space);
    releaseMembersOf(space);
    // Dropped before the space is freed: should its clean-up still run a pending call, runPostStep
    // finds no record under the space and returns without calling the script.
    dropPostStepsOf(space);
    forgetArbiterObjectsOf(space);
    // The static body is reached through the space, so it is fetched, and its user data and handle
    // let go, before the space is freed.
    cpBody* ground = c62::cpSpaceGetStaticBody(space);
    dropUserData(ground);
    jsb_forget_c_handle(ground);
    freeStructure<disposeOf<cpSpace, c62::disposeSpace>>(space);
}

// Traces the stores that releaseSpace empties: handlers, members, post-step calls and the static
// body's user data. A new kind of script value kept per space needs a place in both, or it could
// be collected while still in use or outlive its space.
void traceSpace(JSTracer* trc, void* handle) {
    auto* space = static_cast<cpSpace*>(handle);
    traceHandlersOf(trc, space);
    traceMembersAndPostSteps(trc, space);
    traceUserData(trc, c62::cpSpaceGetStaticBody(space));
}

// The handle arrives as void*, so the cast must name the type the record was made with for the
// delete to be valid. A record that is not owned is left alone.
void releaseSegmentQueryInfo(void* handle, bool owned) {
    if (owned) delete static_cast<c62::cpSegmentQueryInfo*>(handle);
}

void releaseNearestPointQueryInfo(void* handle, bool owned) {
    if (owned) delete static_cast<c62::cpNearestPointQueryInfo*>(handle);
}

// Empties the tables of all spaces at once, without freeing a space. cp_registerAll calls it
// before it publishes anything.
void forgetSpaceRecords() {
    forgetHandlerRecords();
    forgetMembers();
    forgetPostSteps();
    forgetArbiterObjects();
}

} // namespace jsb::physics

using namespace jsb::physics;
namespace c62 = chipmunk62;

bool JSB_cpSpace_addPostStepCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpace_addPostStepCallback", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    // The record, not the function, is the key, so adding one function twice keeps two records.
    // runPostStep takes a record out before calling its function, so the function can add further
    // calls while it runs.
    addPostStep(cx, space, args[0]);
    args.rval().setUndefined();
    return true;
}

// Arguments: point, layers, group, function.
bool JSB_cpSpace_pointQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    return query<PointQuery>(cx, argc, vp, jsb::WrapperSite{"JSB_cpSpace_pointQuery", manualUnit, __LINE__});
}

bool JSB_cpSpace_bbQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    return query<BoxQuery>(cx, argc, vp, jsb::WrapperSite{"JSB_cpSpace_bbQuery", manualUnit, __LINE__});
}

// Arguments: point, greatest distance, layers, group, function. The function gets the shape, its
// distance and the nearest point.
bool JSB_cpSpace_nearestPointQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    return query<NearestQuery>(cx, argc, vp,
                               jsb::WrapperSite{"JSB_cpSpace_nearestPointQuery", manualUnit, __LINE__});
}

bool JSB_cpSpace_segmentQuery(JSContext* cx, unsigned argc, JS::Value* vp) {
    return query<SegmentQuery>(cx, argc, vp, jsb::WrapperSite{"JSB_cpSpace_segmentQuery", manualUnit, __LINE__});
}

// Takes the region and filter of segmentQuery but no function; the answer is the return value.
bool JSB_cpSpace_segmentQueryFirst(JSContext* cx, unsigned argc, JS::Value* vp) {
    return queryFirst<SegmentQuery>(cx, argc, vp,
                                    jsb::WrapperSite{"JSB_cpSpace_segmentQueryFirst", manualUnit, __LINE__});
}

bool JSB_cpSpace_nearestPointQueryNearest(JSContext* cx, unsigned argc, JS::Value* vp) {
    return queryFirst<NearestQuery>(
        cx, argc, vp, jsb::WrapperSite{"JSB_cpSpace_nearestPointQueryNearest", manualUnit, __LINE__});
}

bool JSB_cpSpace_destroy(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpace_destroy", autoClassesUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    // Refused because a step, query or iteration further up the stack would go on using the space
    // after its script function returned.
    if (c62::spaceInUse(space)) return fail(cx, site, "A space cannot be destroyed during its own step, query or iteration.");
    // Passing true meets the ownership test in releaseSpace whatever the wrapper's own state.
    releaseSpace(space, true);
    // releaseSpace forgets the handles of the static body and the arbiters but leaves that of the
    // space itself to its caller.
    jsb_forget_c_handle(space);
    args.rval().setUndefined();
    return true;
}

// Bodies without a script object are passed over by visitItem, so the function may run fewer times
// than the space has bodies.
bool JSB_cpSpace_eachBody(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachItem<cpBody, c62::cpSpaceEachBody>(cx, argc, vp,
                                                  jsb::WrapperSite{"JSB_cpSpace_eachBody", manualUnit, __LINE__});
}

bool JSB_cpSpace_eachShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachItem<cpShape, c62::cpSpaceEachShape>(cx, argc, vp,
                                                    jsb::WrapperSite{"JSB_cpSpace_eachShape", manualUnit, __LINE__});
}

bool JSB_cpSpace_eachConstraint(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachItem<cpConstraint, c62::cpSpaceEachConstraint>(
        cx, argc, vp, jsb::WrapperSite{"JSB_cpSpace_eachConstraint", manualUnit, __LINE__});
}

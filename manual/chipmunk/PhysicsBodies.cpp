// Base handles, the Body constructor, a body's user data and iteration, and
// the body and shape pairs of an arbiter.
#include "chipmunk/PhysicsKeptValue.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"
#include "chipmunk/PhysicsSpaceRecords.h"

#include "ScriptingCore.h"

#include <memory>
#include <unordered_map>

namespace jsb::physics {

namespace {

namespace c62 = chipmunk62;

// The user data of each body: the body's own pointer leads to this kept
// value, held by the body's owning object (a space's static body: by the
// space's owning object), else rooted. Never destroyed: heap cells must not
// be torn down after the engine ends.
std::unordered_map<cpBody*, std::unique_ptr<KeptObject>>& userData =
    *new std::unordered_map<cpBody*, std::unique_ptr<KeptObject>>();

// Whether a script object owns the body, or the space whose static body it is.
bool hasHolder(cpBody* body) {
    // Decides how user data is kept: with a holder it is traced through that owner, and without
    // one it needs a root of its own. A space counts as holder only for its own static body, not
    // for other bodies that were added to it.
    if (hasOwner(body)) return true;
    cpSpace* space = c62::cpBodyGetSpace(body);
    return space && c62::cpSpaceGetStaticBody(space) == body && hasOwner(space);
}

JS::Value userDataOf(cpBody* body) {
    // The pointer is followed only if the map still has an entry for the body. dropUserData and
    // forgetUserData destroy the kept value without resetting the pointer in the body, so the
    // pointer alone proves nothing.
    auto* kept = static_cast<KeptObject*>(c62::cpBodyGetUserData(body));
    return kept && userData.count(body) ? JS::ObjectOrNullValue(kept->get()) : JS::NullValue();
}

bool setUserData(JSContext* cx, JS::HandleValue value, cpBody* body) {
    static constexpr WrapperSite site{"__jsb_cpBody_setUserData", manualUnit, __LINE__};
    JS::RootedObject object(cx);
    // Null and undefined convert to a null object, which clears the user data below. Other
    // primitives are boxed, so a script that stores 5 gets a Number object back.
    if (!JS_ValueToObject(cx, value, &object)) return fail(cx, site, "Error parsing arguments");
    // Comes after the conversion, so a value that can't be converted leaves the old user data in
    // place.
    dropUserData(body);
    if (!object) {
        c62::cpBodySetUserData(body, nullptr);
        return true;
    }
    // The body stores the address of the KeptObject on the heap, not that of the map slot, so the
    // pointer stays good when the map grows and rehashes.
    auto& kept = userData[body];
    kept = std::make_unique<KeptObject>(cx, object, hasHolder(body), "cpBody userData");
    c62::cpBodySetUserData(body, kept.get());
    return true;
}

CProxyRecord* thisBody(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
    return thisRecord(cx, args, JSB_cpBody_class, site);
}

// A body handle argument: a failed conversion fails with the message given,
// a handle of no live body as a bad argument.
cpBody* handleBody(JSContext* cx, JS::HandleValue value, const WrapperSite& site, const char* conversionMessage) {
    // A null result means that the error has already been raised; callers only have to return
    // false.
    void* handle = nullptr;
    if (!jsval_to_c_handle(cx, value, &handle)) {
        fail(cx, site, conversionMessage);
        return nullptr;
    }
    // The handle comes from a script and may be stale or made up, so it is checked against the
    // live bodies before it is treated as one.
    if (isLiveBody(handle)) return static_cast<cpBody*>(handle);
    fail(cx, site, badArguments);
    return nullptr;
}

void visitObject(void* item, void* data) {
    auto& visit = *static_cast<ScriptVisit*>(data);
    JSObject* object = jsb_object_from_c_handle(item);
    // Items without a script object are passed over, and whether scripts may be called is asked
    // again for each item, because an earlier callback may have changed the answer.
    if (!object || !mayCallScripts(visit.cx)) return;
    JS::RootedValue argument(visit.cx, JS::ObjectValue(*object));
    JS::RootedValue result(visit.cx);
    // Chipmunk's iterators take callbacks without a result, so one callback can't end the loop;
    // its exception is dealt with here and the next item is visited.
    if (!callScript(visit.cx, JS::NullHandleValue, visit.function, JS::HandleValueArray(argument), &result))
        reportOrClearPendingException(visit.cx);
}

template <class T>
void visitBodyItem(cpBody*, T* item, void* data) {
    // Gives visitObject the exact signature that Chipmunk expects for each item type, which spares
    // a cast between function pointer types.
    visitObject(item, data);
}

template <class T>
using BodyEach = void (*)(cpBody*, void (*)(cpBody*, T*, void*), void*);

template <class T, BodyEach<T> Each>
bool eachOfBody(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    // Shared by eachShape, eachConstraint and eachArbiter; the Chipmunk iterator is a template
    // argument, and T must be the item type it passes on.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    CProxyRecord* record = thisBody(cx, args, site);
    if (!record) return false;
    // May live on the stack because Chipmunk makes all its callbacks before the iterator returns.
    ScriptVisit visit{cx, args[0]};
    Each(static_cast<cpBody*>(record->handle), visitBodyItem<T>, &visit);
    args.rval().setUndefined();
    return true;
}

// The pair of an arbiter in the order its swapped flag gives.
template <bool Bodies>
JS::Value arbiterPair(JSContext* cx, cpArbiter* arbiter, bool objectMode) {
    // With objectMode the elements are script objects, otherwise raw handles. The methods of an
    // arbiter object use the first form, the functions that take a handle the second.
    void* pair[2] = {};
    if constexpr (Bodies) {
        c62::cpArbiterGetBodies(arbiter, reinterpret_cast<cpBody**>(&pair[0]), reinterpret_cast<cpBody**>(&pair[1]));
    } else {
        c62::cpArbiterGetShapes(arbiter, reinterpret_cast<cpShape**>(&pair[0]),
                                reinterpret_cast<cpShape**>(&pair[1]));
    }
    const PhysicsClass& cls = Bodies ? JSB_cpBody_class : JSB_cpShape_class;
    // Rooted as an array because making the second element can start a collection while the first
    // is held only here.
    JS::RootedValueArray<2> elements(cx);
    for (int i = 0; i < 2; ++i) {
        elements[i].set(objectMode ? physicsObjectValue(cx, pair[i], cls) : jsval_from_c_handle(cx, pair[i]));
    }
    JSObject* array = JS::NewArrayObject(cx, elements);
    // A failed allocation is turned into a null result: the exception is cleared, since the
    // callers go on to report success.
    if (!array) JS_ClearPendingException(cx);
    return JS::ObjectOrNullValue(array);
}

template <bool Bodies>
bool arbiterMethod(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, site, badCount);
    if (!args.thisv().isObject()) return fail(cx, site, badThis);
    // `this` passes three checks in turn: it must have a record, be of the arbiter class, and
    // stand for an arbiter that is still live. The last is needed because a script can hold on to
    // the object after Chipmunk is done with the arbiter.
    CProxyRecord* record = jsb_c_proxy_from_object(&args.thisv().toObject());
    if (!record) return fail(cx, site, "Invalid private object");
    if (!thisObjectOf(cx, args, JSB_cpArbiter_class, site)) return false;
    if (!isLiveArbiter(record->handle)) return fail(cx, site, badArguments);
    args.rval().set(arbiterPair<Bodies>(cx, static_cast<cpArbiter*>(record->handle), true));
    return true;
}

template <bool Bodies>
constexpr const char* noArbiterHandle =
    Bodies ? "cp.arbiterGetBodies takes an arbiter's handle (as a handle call-out is given it): the argument is none"
           : "cp.arbiterGetShapes takes an arbiter's handle (as a handle call-out is given it): the argument is none";

template <bool Bodies>
bool arbiterFunction(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    // The counterpart of arbiterMethod for scripts that work with handles: the arbiter is the
    // argument instead of `this`, and the pair comes back as handles too.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    void* handle = nullptr;
    if (!jsval_to_c_handle(cx, args[0], &handle)) return fail(cx, site, noArbiterHandle<Bodies>);
    if (!isLiveArbiter(handle)) return fail(cx, site, badArguments);
    args.rval().set(arbiterPair<Bodies>(cx, static_cast<cpArbiter*>(handle), false));
    return true;
}

} // namespace

// Destroys the kept value and with it the hold on the script object. The body's own pointer is
// left as it is, which is why userDataOf asks the map first.
void dropUserData(cpBody* body) { userData.erase(body); }

void traceUserData(JSTracer* trc, cpBody* body) {
    // Looks up with find, because operator[] would insert an empty entry for each body without
    // user data in the middle of a trace.
    auto found = userData.find(body);
    if (found != userData.end()) found->second->trace(trc);
}

// A withdrawn structure is released as a live one: its owner's finalizer
// lets go of it.
void releaseBody(void* handle, bool owned) {
    auto* body = static_cast<cpBody*>(handle);
    // An object that only refers to a body has owned false and must leave it alone; the second
    // test ends the call for a pointer that is not kept as a body.
    if (!owned || !c62::isKept(body, c62::Family::Body)) return;
    // The map is keyed by address, so the entry has to go before the memory does: a later body at
    // the same address would otherwise find the old user data.
    dropUserData(body);
    releaseMember(body);
    freeStructure<disposeOf<cpBody, c62::disposeBody>>(body);
}

// Reports the user data as reachable from whatever is being traced for the body; a body without an
// entry adds nothing.
void traceBody(JSTracer* trc, void* handle) { traceUserData(trc, static_cast<cpBody*>(handle)); }

// Follows the steps of releaseBody without the user data, since the map here holds entries for
// bodies alone.
void releaseShape(void* handle, bool owned) {
    if (!owned || !c62::isKept(handle, c62::Family::Shape)) return;
    releaseMember(handle);
    freeStructure<disposeOf<cpShape, c62::disposeShape>>(handle);
}

// The family passed to isKept and the dispose function belong together: both must name the
// structure type that the handle really has.
void releaseConstraint(void* handle, bool owned) {
    if (!owned || !c62::isKept(handle, c62::Family::Constraint)) return;
    releaseMember(handle);
    freeStructure<disposeOf<cpConstraint, c62::disposeConstraint>>(handle);
}

// Empties the map but does not destroy it. It has to run while the script engine is still there,
// since the kept values are torn down here. Bodies that survive it report null user data, because
// their entries are gone.
void forgetUserData() { userData.clear(); }

} // namespace jsb::physics

using namespace jsb::physics;
namespace c62 = chipmunk62;

bool JSB_cpBase_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBase_constructor", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, "Invalid arguments. Expecting 1");
    JS::RootedObject object(cx, newPhysicsObject(cx, JSB_cpBase_class));
    void* handle = nullptr;
    // The object exists before the argument is converted; if the conversion fails, no handle has
    // been adopted and the object is simply left to the collector.
    if (!jsval_to_c_handle(cx, args[0], &handle))
        return fail(cx, site, "Error converting arguments for JSB_cpBase_constructor");
    // Passes 1 for a structure that was made elsewhere, whereas the Body constructor passes 0 for
    // the body it makes itself.
    if (object) adoptHandle(object, handle, 1);
    args.rval().set(JS::ObjectOrNullValue(object));
    return true;
}

bool JSB_cpBase_getHandle(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBase_getHandle", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSObject* self = thisObjectOf(cx, args, JSB_cpBase_class, site);
    if (!self) return false;
    if (argc != 0) return fail(cx, site, badCount);
    // The record is looked up apart from the class check above, because an object of the right
    // class need not have one.
    CProxyRecord* record = jsb_c_proxy_from_object(self);
    if (!record) return fail(cx, site, badThis);
    // An object that stood for a structure whose owner a collection found
    // dead stands for nothing: its handle is forgotten as the death is told.
    jsb::physics::settleOwnerOf(record->handle);
    args.rval().set(jsval_from_c_handle(cx, record->handle));
    return true;
}

bool JSB_cpBase_setHandle(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBase_setHandle", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx, thisObjectOf(cx, args, JSB_cpBase_class, site));
    if (!self) return false;
    if (argc != 1) return fail(cx, site, badCount);
    void* handle = nullptr;
    // Converted before the old handle is let go, so a bad argument leaves the object standing for
    // what it stood for.
    if (!jsval_to_c_handle(cx, args[0], &handle)) return fail(cx, site, "Invalid parsing arguments");
    // The object lets go of what it stood for, as its finalizer would.
    finalizePhysicsObject(nullptr, self);
    // Has to follow the letting go: adopting first would have the new handle discarded along with
    // the old one.
    adoptHandle(self, handle, 1);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpBody_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBody_constructor", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, site, badCount);
    JS::RootedObject object(cx, newPhysicsObject(cx, JSB_cpBody_class));
    if (!object) return false;
    cpFloat mass = 0, moment = 0;
    // Both conversions run before either result is judged, so the second argument is converted
    // even when the first has failed.
    const bool okMass = Argument<cpFloat>::convert(cx, args[0], mass, nullptr);
    const bool okMoment = Argument<cpFloat>::convert(cx, args[1], moment, nullptr);
    if (!okMass || !okMoment) return fail(cx, site, badArguments);
    // A static body is owned too: the shapes made on it keep its object
    // alive, so it lives as long as anything uses it.
    const bool isStatic = mass == INFINITY && moment == INFINITY;
    // Only when both values are infinite is the body static: (Infinity, Infinity) takes the first
    // branch, while (Infinity, 5) makes an ordinary body with those values.
    adoptHandle(object, isStatic ? c62::cpBodyNewStatic() : c62::cpBodyNew(mass, moment), 0);
    args.rval().setObject(*object);
    return true;
}

bool JSB_cpBody_getUserData(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBody_getUserData", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return fail(cx, site, badCount);
    CProxyRecord* record = thisBody(cx, args, site);
    if (!record) return false;
    // Null when nothing was set or when it was cleared; this and the handle form,
    // JSB_cpBodyGetUserData, read the same entry.
    args.rval().set(userDataOf(static_cast<cpBody*>(record->handle)));
    return true;
}

bool JSB_cpBody_setUserData(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBody_setUserData", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    CProxyRecord* record = thisBody(cx, args, site);
    // `this` is resolved first, so a call on the wrong kind of object fails before the value is
    // converted or any old user data is dropped.
    if (!record || !setUserData(cx, args[0], static_cast<cpBody*>(record->handle))) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpBodyGetUserData(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBodyGetUserData", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    // Takes the body as a handle, for scripts that have no Body object at hand; only live bodies
    // get past this point.
    cpBody* body = handleBody(cx, args[0], site,
                              "cp.bodyGetUserData takes a body's handle (body.getHandle()): the argument is none");
    if (!body) return false;
    args.rval().set(userDataOf(body));
    return true;
}

bool JSB_cpBodySetUserData(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpBodySetUserData", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, site, badCount);
    cpBody* body = handleBody(cx, args[0], site, "Error parsing arguments");
    // When the handle is bad its error is already raised and setUserData is not entered, so at
    // most one failure is reported.
    if (!body || !setUserData(cx, args[1], body)) return false;
    args.rval().setUndefined();
    return true;
}

// The site is built here and not in the shared template, so that an error names this function and
// its own line.
bool JSB_cpBody_eachShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachOfBody<cpShape, c62::cpBodyEachShape>(cx, argc, vp,
                                                     jsb::WrapperSite{"JSB_cpBody_eachShape", manualUnit, __LINE__});
}

bool JSB_cpBody_eachConstraint(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachOfBody<cpConstraint, c62::cpBodyEachConstraint>(
        cx, argc, vp, jsb::WrapperSite{"JSB_cpBody_eachConstraint", manualUnit, __LINE__});
}

// The arbiters visited are those that have a script object; visitObject skips the rest without
// creating one.
bool JSB_cpBody_eachArbiter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return eachOfBody<cpArbiter, c62::cpBodyEachArbiter>(
        cx, argc, vp, jsb::WrapperSite{"JSB_cpBody_eachArbiter", manualUnit, __LINE__});
}

// The template argument chooses the pair: true gives the two bodies, false, as in getShapes, the
// two shapes.
bool JSB_cpArbiter_getBodies(JSContext* cx, unsigned argc, JS::Value* vp) {
    return arbiterMethod<true>(cx, argc, vp, jsb::WrapperSite{"JSB_cpArbiter_getBodies", manualUnit, __LINE__});
}

bool JSB_cpArbiter_getShapes(JSContext* cx, unsigned argc, JS::Value* vp) {
    return arbiterMethod<false>(cx, argc, vp, jsb::WrapperSite{"JSB_cpArbiter_getShapes", manualUnit, __LINE__});
}

// Same pair as the method above, but the elements are handles, which a script passes on to other
// functions that take handles.
bool JSB_cpArbiterGetBodies(JSContext* cx, unsigned argc, JS::Value* vp) {
    return arbiterFunction<true>(cx, argc, vp, jsb::WrapperSite{"JSB_cpArbiterGetBodies", manualUnit, __LINE__});
}

bool JSB_cpArbiterGetShapes(JSContext* cx, unsigned argc, JS::Value* vp) {
    return arbiterFunction<false>(cx, argc, vp, jsb::WrapperSite{"JSB_cpArbiterGetShapes", manualUnit, __LINE__});
}

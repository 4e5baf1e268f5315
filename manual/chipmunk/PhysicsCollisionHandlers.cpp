// Collision handlers: one record per space and unordered pair of collision
// types (the default handler under the pair (0, 0)), holding its four script
// functions as kept values (traced by the space's owning Space object, or
// rooted for a space known only by handle); the physics library's call-outs
// call them. A replaced or removed record is detached from the library
// before it goes.
#include "chipmunk/PhysicsCollisionHandlers.h"
#include "chipmunk/PhysicsKeptValue.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"
#include "chipmunk/PhysicsSpaceRecords.h"

#include "ScriptingCore.h"

#include <map>
#include <memory>
#include <tuple>

namespace jsb::physics {

namespace {

namespace c62 = chipmunk62;

enum Phase { Begin, PreSolve, PostSolve, Separate, PhaseCount };
constexpr const char* keptLabels[PhaseCount] = {"begin collision_handler", "pre collision_handler",
                                                "post collision_handler", "separate collision_handler"};
constexpr const char* callFailures[PhaseCount] = {
    "Error calling collision callback: begin", "Error calling collision callback: pre",
    "Error calling collision callback: Post", "Error calling collision callback: Separate"};
constexpr const char* calloutNames[PhaseCount] = {"myCollisionBegin", "myCollisionPre", "myCollisionPost",
                                                  "myCollisionSeparate"};

struct HandlerRecord {
    HandlerRecord(JSContext* cx, cpSpace* space, uint32_t a, uint32_t b, const JS::HandleValue* values,
                  JSObject* callThis, bool objectMode, bool isDefault, bool traced)
        : typeA(a), typeB(b),
          functions{{cx, valueOf(values[Begin]), traced, keptLabels[Begin]},
                    {cx, valueOf(values[PreSolve]), traced, keptLabels[PreSolve]},
                    {cx, valueOf(values[PostSolve]), traced, keptLabels[PostSolve]},
                    {cx, valueOf(values[Separate]), traced, keptLabels[Separate]}},
          thisObject(cx, objectMode ? nullptr : callThis, traced, "collision_handler this"), context(cx),
          space(space), objectMode(objectMode), isDefault(isDefault) {}

    static JS::Value valueOf(JS::HandleValue value) { return value.isNullOrUndefined() ? JS::NullValue() : value.get(); }

    uint32_t typeA;
    uint32_t typeB;
    KeptFunction functions[PhaseCount];
    // The `this` of the call-outs of a handle-mode record; an object-mode
    // record calls out with its space's own object.
    KeptObject thisObject;
    JSContext* context;
    cpSpace* space;
    bool objectMode;
    bool isDefault;
};

using HandlerKey = std::tuple<cpSpace*, uint32_t, uint32_t>;
// Never destroyed: heap cells must not be torn down after the engine ends.
std::map<HandlerKey, std::unique_ptr<HandlerRecord>>& handlerTable = *new std::map<HandlerKey, std::unique_ptr<HandlerRecord>>();

HandlerKey keyOf(cpSpace* space, uint32_t a, uint32_t b) { return {space, std::min(a, b), std::max(a, b)}; }

bool hasFunction(const HandlerRecord& record, Phase phase) { return !record.functions[phase].get().isNull(); }

void detach(HandlerRecord& record) {
    if (!c62::isKept(record.space, c62::Family::Space)) return;
    if (record.isDefault) {
        c62::cpSpaceSetDefaultCollisionHandler(record.space, nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
        c62::cpSpaceRemoveCollisionHandler(record.space, record.typeA, record.typeB);
    }
}

void dropRecord(const HandlerKey& key) {
    auto found = handlerTable.find(key);
    if (found == handlerTable.end()) return;
    detach(*found->second);
    handlerTable.erase(found);
}

// Whether the record's functions may run: scripts may, and its space is
// live. A space whose owner a collection found dead is withdrawn before the
// owner's finalizer drops its records: the functions are dead then.
bool mayCallOut(const HandlerRecord& record, cpSpace* space) {
    return mayCallScripts(record.context) && isLiveSpace(space);
}

// Calls the phase's function with (arbiter, space) as objects or handles;
// false when it failed (reported) or could not run. The function may replace
// or remove the record, or let its space go: nothing of the record is read
// once the function runs.
bool callPhase(HandlerRecord& record, Phase phase, cpArbiter* arbiter, cpSpace* space, bool& returnedFalse) {
    JSContext* cx = record.context;
    if (!mayCallOut(record, space)) return false;
    JS::RootedValueArray<2> args(cx);
    if (record.objectMode) {
        args[0].set(physicsObjectValue(cx, arbiter, JSB_cpArbiter_class));
        noteArbiterObject(space, arbiter);
        args[1].set(physicsObjectValue(cx, space, JSB_cpSpace_class));
    } else {
        args[0].set(jsval_from_c_handle(cx, arbiter));
        args[1].set(jsval_from_c_handle(cx, space));
    }
    JS::RootedValue thisValue(cx, record.objectMode ? args[1].get() : JS::ObjectOrNullValue(record.thisObject.get()));
    JS::RootedValue function(cx, record.functions[phase].get());
    JS::RootedValue result(cx);
    if (!callScript(cx, thisValue, function, args, &result)) {
        jsbReportError(cx, manualUnit, __LINE__, calloutNames[phase], "%s", callFailures[phase]);
        reportOrClearPendingException(cx);
        return false;
    }
    returnedFalse = result.isBoolean() && !result.toBoolean();
    return true;
}

HandlerRecord& recordOf(void* data) { return *static_cast<HandlerRecord*>(data); }

cpBool myCollisionBegin(cpArbiter* arbiter, cpSpace* space, void* data) {
    bool returnedFalse = false;
    if (!mayCallOut(recordOf(data), space)) return cpTrue;
    return callPhase(recordOf(data), Begin, arbiter, space, returnedFalse) && !returnedFalse;
}

cpBool myCollisionPre(cpArbiter* arbiter, cpSpace* space, void* data) {
    bool returnedFalse = false;
    if (!mayCallOut(recordOf(data), space)) return cpTrue;
    return callPhase(recordOf(data), PreSolve, arbiter, space, returnedFalse) && !returnedFalse;
}

void myCollisionPost(cpArbiter* arbiter, cpSpace* space, void* data) {
    bool ignored = false;
    callPhase(recordOf(data), PostSolve, arbiter, space, ignored);
}

// The pair ends here (its shapes parted, or one left its space); its
// objects stand for nothing once the call-out returns (the adapter tells
// endArbiterObjects, as it does for every pair that ends or begins).
void myCollisionSeparate(cpArbiter* arbiter, cpSpace* space, void* data) {
    bool ignored = false;
    callPhase(recordOf(data), Separate, arbiter, space, ignored);
}

// Makes the record from four function values and hands it to the library.
void install(JSContext* cx, cpSpace* space, uint32_t a, uint32_t b, const JS::HandleValue* functions,
             JSObject* thisObject, bool objectMode, bool isDefault) {
    const HandlerKey key = keyOf(space, a, b);
    dropRecord(key);
    auto record = std::make_unique<HandlerRecord>(cx, space, a, b, functions, thisObject, objectMode, isDefault,
                                                  hasOwner(space));
    HandlerRecord& r = *record;
    auto begin = hasFunction(r, Begin) ? myCollisionBegin : nullptr;
    auto pre = hasFunction(r, PreSolve) ? myCollisionPre : nullptr;
    auto post = hasFunction(r, PostSolve) ? myCollisionPost : nullptr;
    auto separate = hasFunction(r, Separate) ? myCollisionSeparate : nullptr;
    if (isDefault) {
        c62::cpSpaceSetDefaultCollisionHandler(space, begin, pre, post, separate, &r);
    } else {
        c62::cpSpaceAddCollisionHandler(space, a, b, begin, pre, post, separate, &r);
    }
    handlerTable.emplace(key, std::move(record));
}

// Both types are converted before either failure counts.
bool convertTypes(JSContext* cx, JS::HandleValue a, JS::HandleValue b, uint32_t& typeA, uint32_t& typeB) {
    int32_t first = 0, second = 0;
    const bool okA = jsval_to_int32_t(cx, a, &first);
    const bool okB = jsval_to_int32_t(cx, b, &second);
    typeA = static_cast<uint32_t>(first);
    typeB = static_cast<uint32_t>(second);
    return okA && okB;
}

bool addHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, cpSpace* space, bool objectMode) {
    static constexpr WrapperSite site{"__jsb_cpSpace_addCollisionHandler", manualUnit, __LINE__};
    uint32_t a = 0, b = 0;
    if (!convertTypes(cx, args[first], args[first + 1], a, b)) return fail(cx, site, "Error parsing arguments");
    const JS::HandleValue functions[PhaseCount] = {args[first + 2], args[first + 3], args[first + 4],
                                                   args[first + 5]};
    JSObject* thisObject = args.thisv().isObject() ? &args.thisv().toObject() : nullptr;
    install(cx, space, a, b, functions, thisObject, objectMode, false);
    args.rval().setUndefined();
    return true;
}

bool removeHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, cpSpace* space) {
    static constexpr WrapperSite site{"__jsb_cpSpace_removeCollisionHandler", manualUnit, __LINE__};
    uint32_t a = 0, b = 0;
    if (!convertTypes(cx, args[first], args[first + 1], a, b)) return fail(cx, site, "Error parsing arguments");
    dropRecord(keyOf(space, a, b));
    args.rval().setUndefined();
    return true;
}

// The space of a handle argument, reported as "Error parsing arguments".
cpSpace* handleSpace(JSContext* cx, JS::HandleValue value, const WrapperSite& site) {
    void* handle = nullptr;
    if (jsval_to_c_handle(cx, value, &handle) && isLiveSpace(handle)) return static_cast<cpSpace*>(handle);
    fail(cx, site, "Error parsing arguments");
    return nullptr;
}

} // namespace

void dropHandlersOf(cpSpace* space) {
    for (auto it = handlerTable.lower_bound(HandlerKey{space, 0, 0});
         it != handlerTable.end() && std::get<0>(it->first) == space;) {
        detach(*it->second);
        it = handlerTable.erase(it);
    }
}

void traceHandlersOf(JSTracer* trc, cpSpace* space) {
    for (auto it = handlerTable.lower_bound(HandlerKey{space, 0, 0});
         it != handlerTable.end() && std::get<0>(it->first) == space; ++it) {
        for (KeptFunction& function : it->second->functions) function.trace(trc);
        it->second->thisObject.trace(trc);
    }
}

void forgetHandlerRecords() { handlerTable.clear(); }

} // namespace jsb::physics

using namespace jsb::physics;

bool JSB_cpSpace_addCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpace_addCollisionHandler", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 6) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    return space && addHandler(cx, args, 0, space, true);
}

bool JSB_cpSpace_removeCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpace_removeCollisionHandler", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    return space && removeHandler(cx, args, 0, space);
}

bool JSB_cpSpace_setDefaultCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpace_setDefaultCollisionHandler", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4) return fail(cx, site, badCount);
    cpSpace* space = thisSpace(cx, args, site);
    if (!space) return false;
    const JS::HandleValue functions[PhaseCount] = {args[0], args[1], args[2], args[3]};
    install(cx, space, 0, 0, functions, &args.thisv().toObject(), true, true);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpaceAddCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpaceAddCollisionHandler", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 7) return fail(cx, site, badCount);
    cpSpace* space = handleSpace(cx, args[0], site);
    return space && addHandler(cx, args, 1, space, false);
}

bool JSB_cpSpaceRemoveCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr jsb::WrapperSite site{"JSB_cpSpaceRemoveCollisionHandler", manualUnit, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, site, badCount);
    cpSpace* space = handleSpace(cx, args[0], site);
    return space && removeHandler(cx, args, 1, space);
}

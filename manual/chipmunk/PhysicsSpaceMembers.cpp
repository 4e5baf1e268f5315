// A space keeps the script objects of the members added through its methods
// alive (PhysicsSpaceRecords), and lets go of them when they leave or the
// space goes.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsSpaceRecords.h"
#include "chipmunk/PhysicsShapes.h"

namespace jsb::physics {

namespace {

// Named arrays, because a string literal cannot be a template argument while an array with static
// storage can.
constexpr char bodyLabel[] = "cpBody";
constexpr char shapeLabel[] = "cpShape";
constexpr char staticShapeLabel[] = "cpShape (static)";
constexpr char constraintLabel[] = "cpConstraint";

// Converts the argument, adds the member to the space, then keeps its script object, in that
// order; a failure at one step leaves the later ones undone.
template <class T, T* (*Add)(cpSpace*, T*), const char* Label>
bool addMember(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    CProxyRecord* record = thisRecord(cx, args, JSB_cpSpace_class, site);
    if (!record) return false;
    auto* space = static_cast<cpSpace*>(record->handle);
    T* member = nullptr;
    JSObject* object = nullptr;
    if (!Argument<T*>::convert(cx, args[0], member, &object)) return fail(cx, site, badArguments);
    // The library goes first: if it refuses the member, no record is made and the script gets the
    // refusal as its error.
    if (!Add(space, member)) return fail(cx, site, chipmunk62::takeRefusal());
    // keepMember first releases a record the member already has, so a member never has more than
    // one, under one space.
    keepMember(cx, member, &args[0].toObject(), space, Label);
    // The script gets back the very object it passed in, so creating and adding can be one
    // expression.
    args.rval().set(args[0]);
    return true;
}

template <class T, bool (*Remove)(cpSpace*, T*)>
bool removeMember(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, site, badCount);
    CProxyRecord* record = thisRecord(cx, args, JSB_cpSpace_class, site);
    if (!record) return false;
    T* member = nullptr;
    JSObject* object = nullptr;
    if (!Argument<T*>::convert(cx, args[0], member, &object)) return fail(cx, site, badArguments);
    // A refused removal returns before releaseMember, so a member that is still in the space keeps
    // its script object alive.
    if (!Remove(static_cast<cpSpace*>(record->handle), member)) return fail(cx, site, chipmunk62::takeRefusal());
    // Needs no space, since spaceOfMember knows which one holds the record; a member without a
    // record is passed over.
    releaseMember(member);
    args.rval().setUndefined();
    return true;
}

} // namespace

} // namespace jsb::physics

using namespace jsb::physics;
namespace c62 = chipmunk62;

// A macro rather than a function, so that __LINE__ gives the line of the binding that uses it.
#define JSB_CP_SITE(name) jsb::WrapperSite{name, manualUnit, __LINE__}

bool JSB_cpSpace_addBody(JSContext* cx, unsigned argc, JS::Value* vp) {
    return addMember<cpBody, c62::cpSpaceAddBody, bodyLabel>(cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_addBody"));
}
bool JSB_cpSpace_addShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return addMember<cpShape, c62::cpSpaceAddShape, shapeLabel>(cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_addShape"));
}
// Static shapes share the member table with the others; the library call and the label are what
// differ.
bool JSB_cpSpace_addStaticShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return addMember<cpShape, c62::cpSpaceAddStaticShape, staticShapeLabel>(
        cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_addStaticShape"));
}
bool JSB_cpSpace_addConstraint(JSContext* cx, unsigned argc, JS::Value* vp) {
    return addMember<cpConstraint, c62::cpSpaceAddConstraint, constraintLabel>(
        cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_addConstraint"));
}
bool JSB_cpSpace_removeBody(JSContext* cx, unsigned argc, JS::Value* vp) {
    return removeMember<cpBody, c62::cpSpaceRemoveBody>(cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_removeBody"));
}
bool JSB_cpSpace_removeShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return removeMember<cpShape, c62::cpSpaceRemoveShape>(cx, argc, vp, JSB_CP_SITE("JSB_cpSpace_removeShape"));
}
// Ends in the same releaseMember as removeShape, as records are found by the member's address
// alone; the kind of shape matters only to the library call.
bool JSB_cpSpace_removeStaticShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return removeMember<cpShape, c62::cpSpaceRemoveStaticShape>(cx, argc, vp,
                                                                JSB_CP_SITE("JSB_cpSpace_removeStaticShape"));
}
bool JSB_cpSpace_removeConstraint(JSContext* cx, unsigned argc, JS::Value* vp) {
    return removeMember<cpConstraint, c62::cpSpaceRemoveConstraint>(cx, argc, vp,
                                                                    JSB_CP_SITE("JSB_cpSpace_removeConstraint"));
}

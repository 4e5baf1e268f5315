#include "cocos2d_specifics.h"

#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_auto.h"

#include "2d/Component.h"
#include "2d/Node.h"

namespace {

using cocos2d::Component;
using cocos2d::Node;

// Runs the native lifecycle method of `this`. The host's called-from-script
// flag tells the engine not to send the event back to the script that is
// calling its base method. An exception that a child's own method threw on
// the way stays pending: it goes on to the calling script.
template <class T, void (T::*Method)()>
bool callNativeLifecycle(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    T* native = record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    if (!native) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object.");
        return false;
    }
    ScriptingCore::getInstance()->setInScriptCall(true);
    ScriptingCore::getInstance()->noteLifecycleBaseCall(native);
    (native->*Method)();
    args.rval().setUndefined();
    return !JS_IsExceptionPending(cx);
}

constexpr unsigned lifecycleFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSFunctionSpec nodeLifecycleFunctions[] = {
    JS_FN("onEnter", nodeOnEnterBase, 0, lifecycleFlags),
    JS_FN("onExit", nodeOnExitBase, 0, lifecycleFlags),
    JS_FN("onEnterTransitionDidFinish", nodeOnEnterTransitionDidFinishBase, 0, lifecycleFlags),
    JS_FN("onExitTransitionDidStart", nodeOnExitTransitionDidStartBase, 0, lifecycleFlags),
    JS_FS_END,
};

const JSFunctionSpec componentLifecycleFunctions[] = {
    JS_FN("onEnter", componentOnEnterBase, 0, lifecycleFlags),
    JS_FN("onExit", componentOnExitBase, 0, lifecycleFlags),
    JS_FS_END,
};

// A class that the core registration did not make gets nothing.
void defineOnPrototype(JSContext* cx, const jsb::PrototypeSlot& prototype, const JSFunctionSpec* functions) {
    JS::RootedObject object(cx, prototype.get());
    if (object) JS_DefineFunctions(cx, object, functions);
}

} // namespace

#define JSB_DEFINE_LIFECYCLE_BASE(native, Class, method)                                                          \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                                                      \
        return callNativeLifecycle<Class, &Class::method>(cx, argc, vp);                                            \
    }

JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterBase, Node, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitBase, Node, onExit)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterTransitionDidFinishBase, Node, onEnterTransitionDidFinish)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitTransitionDidStartBase, Node, onExitTransitionDidStart)
JSB_DEFINE_LIFECYCLE_BASE(componentOnEnterBase, Component, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(componentOnExitBase, Component, onExit)

void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global) {
    defineOnPrototype(cx, js_cocos2dx_Node_prototype, nodeLifecycleFunctions);
    defineOnPrototype(cx, js_cocos2dx_Component_prototype, componentLifecycleFunctions);
}

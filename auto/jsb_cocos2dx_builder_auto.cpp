/*
 * Publishes the two scene-builder classes in "cc", the namespace name that the core and extension
 * units also use, and defines their shared property table.
 */
#include "jsb_cocos2dx_builder_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool builderNativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

const JSPropertySpec js_cocos2dx_builder_propertyTable[] = {
    JS_PSG("__nativeObj", builderNativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

void jsb_cocos2dx_builder_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    // The root keeps the namespace object valid while the register calls allocate.
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &ns);
    js_cocos2dx_builder_CCBAnimationManager_register(cx, ns);
    js_cocos2dx_builder_CCBReader_register(cx, ns);
}

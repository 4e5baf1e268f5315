/*
 * Publishes the extension classes in "cc" by expanding the header's class list, and supplies the
 * property table and the refusing constructor that the class definitions use.
 */
#include "jsb_cocos2dx_extension_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool extensionNativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

const JSPropertySpec js_cocos2dx_extension_propertyTable[] = {
    JS_PSG("__nativeObj", extensionNativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

bool js_cocos2dx_extension_refusingConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The shared function's result is passed on unchanged; a false from a native tells the script
    // engine that the call failed.
    return refusingConstructor(cx, argc, vp);
}

// Relies on variables named cx and ns where it is expanded.
#define JSB_REGISTER_EXTENSION_CLASS(Class) js_cocos2dx_extension_##Class##_register(cx, ns);

void jsb_cocos2dx_extension_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &ns);
    JSB_EXTENSION_CLASS_LIST(JSB_REGISTER_EXTENSION_CLASS)
}

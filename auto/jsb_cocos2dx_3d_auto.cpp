/*
 * Publishes the 3D classes by expanding one class list into register calls on the "jsb" object,
 * and defines the property table that those classes share.
 */
#include "jsb_cocos2dx_3d_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool threeDNativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

// The header's extern declaration gives this const array external linkage; without that include it
// would be private to this file. JS_PS_END marks where the engine stops reading.
const JSPropertySpec js_cocos2dx_3d_propertyTable[] = {
    JS_PSG("__nativeObj", threeDNativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

#define JSB_REGISTER_3D_CLASS(Class) js_cocos2dx_3d_##Class##_register(cx, ns);

void jsb_cocos2dx_3d_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "jsb", &ns);
    JSB_3D_CLASS_LIST(JSB_REGISTER_3D_CLASS)
}

/*
 * Publishes the armature and timeline classes in "ccs" from the header's class list and defines
 * their shared property table.
 */
#include "jsb_cocos2dx_studio_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool studioNativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

const JSPropertySpec js_cocos2dx_studio_propertyTable[] = {
    JS_PSG("__nativeObj", studioNativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

#define JSB_REGISTER_STUDIO_CLASS(Class) js_cocos2dx_studio_##Class##_register(cx, ns);

void jsb_cocos2dx_studio_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "ccs", &ns);
    // The list's order decides the order of these calls, so Frame is registered before ScaleFrame,
    // which derives from it.
    JSB_STUDIO_CLASS_LIST(JSB_REGISTER_STUDIO_CLASS)
}

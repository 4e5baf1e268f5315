/*
 * Publishes the skeleton classes in "sp" from the header's class list and defines the property
 * table they share.
 */
#include "jsb_cocos2dx_spine_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool nativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    // The core unit has a getter of the same name; the unnamed namespace keeps the two apart when
    // linking.
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

const JSPropertySpec js_cocos2dx_spine_propertyTable[] = {
    JS_PSG("__nativeObj", nativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

#define JSB_REGISTER_SPINE_CLASS(Class) js_cocos2dx_spine_##Class##_register(cx, ns);

void jsb_cocos2dx_spine_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "sp", &ns);
    JSB_SPINE_CLASS_LIST(JSB_REGISTER_SPINE_CLASS)
}

/*
 * Attaches the hand-written studio functions to prototypes that the generated unit has already
 * made, and converts animation ranges between script objects and engine records. Registration goes
 * through one local helper and ends with the accessors of the armature records. The two converters
 * mirror each other over the same three property names, so a change to a name has to be made in
 * both.
 */
#include "jsb_cocos2dx_studio_manual.h"

#include "ArmatureCallbackNatives.h"
#include "ArmatureRecordProperties.h"
#include "NumberStores.h"
#include "StudioExtraNatives.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

#include <js/Conversions.h>

#include <cmath>

namespace {

// An index as a number: ints and doubles as they are, anything else through
// ToNumber (which may run script code).
bool animationIndexNumber(JSContext* cx, JS::HandleValue value, double* out) {
    // The direct path covers numbers, NaN included, which the caller has to sort out. Through
    // ToNumber "12" gives 12, true gives 1, null gives 0 and undefined gives NaN.
    if (value.isNumber()) {
        *out = value.toNumber();
        return true;
    }
    return JS::ToNumber(cx, value, out);
}

} // namespace

void jsb_cocos2dx_studio_manual_registerAll(JSContext* cx, JS::HandleObject global) {
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    const auto define = [cx](JSObject* prototype, const char* name, JSNative native, unsigned length) {
        JS::RootedObject target(cx, prototype);
        // A prototype that is still null is passed over silently, so registering too early leaves
        // its functions missing with no error.
        if (target) JS_DefineFunction(cx, target, name, native, length, attributes);
    };
    // The last argument is the length property that scripts see on the function. It does not
    // enforce a count; the natives compare argc themselves.
    define(js_cocos2dx_studio_ColliderBody_prototype, "getCalculatedVertexList",
           jsb::explained<js_cocos2dx_studio_ColliderBody_getCalculatedVertexList>, 0);
    define(js_cocos2dx_studio_ArmatureAnimation_prototype, "setMovementEventCallFunc",
           jsb::explained<js_cocos2dx_ArmatureAnimation_setMovementEventCallFunc>, 2);
    define(js_cocos2dx_studio_ArmatureAnimation_prototype, "setFrameEventCallFunc",
           jsb::explained<js_cocos2dx_ArmatureAnimation_setFrameEventCallFunc>, 2);
    define(js_cocos2dx_studio_ArmatureDataManager_prototype, "addArmatureFileInfoAsync",
           jsb::explained<jsb_Animation_addArmatureFileInfoAsyncCallFunc>, 3);
    define(js_cocos2dx_studio_ActionManagerEx_prototype, "initWithDictionaryEx",
           jsb::explained<js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx>, 3);
    define(js_cocos2dx_studio_Frame_prototype, "setEasingParams",
           jsb::explained<js_cocos2dx_studio_Frame_setEasingParams>, 1);
    define(js_cocos2dx_studio_Frame_prototype, "getEasingParams",
           jsb::explained<js_cocos2dx_studio_Frame_getEasingParams>, 0);
    registerArmatureRecordProperties(cx);
}

bool jsval_to_AnimationInfo(JSContext* cx, JS::HandleValue value, cocostudio::timeline::AnimationInfo* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, value, &object)) return false;
    JS::RootedValue name(cx), start(cx), end(cx);
    // Reading a property can run a getter, so all three are fetched before conversion starts, and
    // a getter that throws ends the conversion.
    if (!JS_GetProperty(cx, object, "name", &name) || !JS_GetProperty(cx, object, "startIndex", &start) ||
        !JS_GetProperty(cx, object, "endIndex", &end)) {
        return false;
    }
    double startIndex = 0, endIndex = 0;
    if (!animationIndexNumber(cx, start, &startIndex) || !animationIndexNumber(cx, end, &endIndex)) return false;
    std::string text;
    if (!jsval_to_string(cx, name, &text)) return false;
    // A missing index arrives here as NaN, because undefined converts to it, so leaving out
    // "startIndex" or "endIndex" refuses the object.
    if (std::isnan(startIndex) || std::isnan(endIndex)) return false;
    // The record is written only once nothing can fail any more. An index of 7.9 is stored as 7,
    // and -7.9 as -7.
    out->name = text;
    out->startIndex = numberstore::toInt32(startIndex);
    out->endIndex = numberstore::toInt32(endIndex);
    return true;
}

JS::Value jsval_from_AnimationInfo(JSContext* cx, const cocostudio::timeline::AnimationInfo& info) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return JS::NullValue();
    // The string is rooted because defining the properties may allocate and start a collection.
    JS::RootedValue name(cx, jsval_from_string(cx, info.name));
    JS::RootedValue start(cx, JS::Int32Value(info.startIndex));
    JS::RootedValue end(cx, JS::Int32Value(info.endIndex));
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (!JS_DefineProperty(cx, object, "name", name, attributes) ||
        !JS_DefineProperty(cx, object, "startIndex", start, attributes) ||
        !JS_DefineProperty(cx, object, "endIndex", end, attributes)) {
        // A half-built object is dropped, so callers get either all three properties or null.
        return JS::NullValue();
    }
    return JS::ObjectValue(*object);
}

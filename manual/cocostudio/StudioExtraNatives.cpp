/*
 * Lets scripts load an action dictionary from JSON text, read a collider's computed vertices, and
 * read or replace a frame's easing parameters. The natives share one path: the call's this object
 * is looked up as a proxy record and cast to the engine class, the argument count is checked, and
 * then the values are converted and handed over. Lists cross the border as copies, so a script
 * that edits a returned array does not change the engine object.
 */
#include "StudioExtraNatives.h"

#include "BindingReport.h"
#include "NumberStores.h"
#include "ProxyTables.h"
#include "StudioManualUnit.h"
#include "js_manual_conversions.h"
#include "studio/ActionManagerEx.h"
#include "studio/Frame.h"
#include "studio/armature/ColliderDetector.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <rapidjson/document.h>

namespace {

// The native of the call's this object (the object the engine computes for a
// primitive this), or null.
ProxyRecord* studioExtraThisRecord(JSContext* cx, const JS::CallArgs& args) {
    JS::RootedObject thisObject(cx);
    if (!args.computeThis(cx, &thisObject)) return nullptr;
    ProxyRecord* record = jsb_find_proxy_by_object(thisObject);
    // A record whose native pointer is null counts as no record at all.
    return record && record->native ? record : nullptr;
}

// Finds the engine object behind this as a T. The dynamic_cast gives null when a method is called
// on an object of another class, so that case ends in the same report as a missing record. The
// message goes through "%s", so a percent sign in it is printed as it stands.
template <class T>
T* studioExtraThis(JSContext* cx, const JS::CallArgs& args, const char* function, const char* message) {
    ProxyRecord* record = studioExtraThisRecord(cx, args);
    T* native = record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    if (!native) JSB_REPORT(cx, function, "%s", message);
    return native;
}

} // namespace

bool js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx(JSContext* cx, unsigned argc, JS::Value* vp) {
    static const char function[] = "js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* manager = studioExtraThis<cocostudio::ActionManagerEx>(
        cx, args, function, "js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx : Invalid Native Object");
    if (!manager) return false;
    // The count must match exactly: a fourth argument is refused just like a missing third.
    if (argc != 3) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 3);
        return false;
    }
    std::string name, text;
    // The outcome is kept and tested only after the third argument has been checked. With a failed
    // string and an object that has no record, the report is therefore "Invalid Native Object",
    // not the argument error. If the first conversion fails, the second is not tried.
    const bool converted = jsval_to_string(cx, args[0], &name) && jsval_to_string(cx, args[1], &text);
    if (!args[2].isObject()) return (JSB_REPORT(cx, function, "%s : Error processing arguments", function), false);
    ProxyRecord* root = jsb_find_proxy_by_object(&args[2].toObject());
    if (!root || !root->native) return (JSB_REPORT(cx, function, "Invalid Native Object"), false);
    // Text that is not JSON reaches no engine call.
    rapidjson::Document document;
    // The iterative parser keeps its nesting state on the heap, so deeply nested text does not use
    // up the native stack. Passing the size keeps text with a zero character from being cut there.
    // Empty text counts as a parse error too.
    if (converted) document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (!converted || document.HasParseError()) {
        return (JSB_REPORT(cx, function, "%s : Error processing arguments", function), false);
    }
    manager->initWithDictionary(name.c_str(), document, root->ref);
    args.rval().setUndefined();
    return true;
}

// Builds a fresh array holding one plain object with x and y for each vertex, in the engine's
// order. Gives null when the array itself cannot be made.
bool js_cocos2dx_studio_ColliderBody_getCalculatedVertexList(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* body = studioExtraThis<cocostudio::ColliderBody>(
        cx, args, "js_cocos2dx_studio_ColliderBody_getCalculatedVertexList", "Invalid Native Object");
    if (!body) return false;
    if (argc != 0) return (jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 0), false);
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) {
        args.rval().setNull();
        return true;
    }
    // Scripts can list and overwrite x and y but not delete them.
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    uint32_t index = 0;
    for (const cocos2d::Vec2& vertex : body->getCalculatedVertexList()) {
        JS::RootedObject point(cx, JS_NewPlainObject(cx));
        if (!point || !JS_DefineProperty(cx, point, "x", static_cast<double>(vertex.x), attributes) ||
            !JS_DefineProperty(cx, point, "y", static_cast<double>(vertex.y), attributes) ||
            !JS_SetElement(cx, array, index++, point)) {
            break;
        }
    }
    args.rval().setObject(*array);
    return true;
}

// Gives the parameters as a new array of numbers, empty when the frame has none. Floats are
// widened to doubles without rounding, so a stored 0.1 reads as 0.10000000149011612 in script.
bool js_cocos2dx_studio_Frame_getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* frame = studioExtraThis<cocostudio::timeline::Frame>(cx, args, "js_cocos2dx_studio_Frame_getEasingParams",
                                                               "Invalid Native Object");
    if (!frame) return false;
    if (argc != 0) return (jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 0), false);
    const std::vector<float> parameters = frame->getEasingParams();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, parameters.size()));
    if (!array) {
        args.rval().setNull();
        return true;
    }
    bool stored = true;
    for (uint32_t i = 0; i < parameters.size(); ++i) {
        // The store stands left of the &&, so later elements are still tried after a failure, and
        // one failure keeps the flag false.
        stored = JS_SetElement(cx, array, i, static_cast<double>(parameters[i])) && stored;
    }
    if (!stored) {
        JSB_REPORT(cx, "js_cocos2dx_studio_Frame_getEasingParams",
                   "js_cocos2dx_studio_Frame_getEasingParams : Error processing arguments");
        return false;
    }
    args.rval().setObject(*array);
    return true;
}

// Replaces the frame's parameters as a whole. Elements are gathered in a local vector first, so a
// bad one halfway through leaves the frame as it was. An empty array sets an empty list.
bool js_cocos2dx_studio_Frame_setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
    static const char function[] = "js_cocos2dx_studio_Frame_setEasingParams";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* frame = studioExtraThis<cocostudio::timeline::Frame>(cx, args, function, "Invalid Native Object");
    if (!frame) return false;
    if (argc != 1) return (jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 1), false);
    if (!args[0].isObject()) return false;
    JS::RootedObject array(cx, &args[0].toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray) return false;
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) {
        return (JSB_REPORT(cx, function, "%s : Error processing arguments", function), false);
    }
    std::vector<float> parameters;
    for (uint32_t i = 0; i < length; ++i) {
        // Numbers only: converting anything else could run script code.
        JS::RootedValue element(cx);
        // A hole normally reads as undefined and is refused: [0.1, , 0.3] fails at index 1, before
        // the frame is touched. Numeric strings such as "0.5" are refused too.
        if (!JS_GetElement(cx, array, i, &element) || !element.isNumber()) {
            return (JSB_REPORT(cx, function, "%s : Error processing arguments", function), false);
        }
        parameters.push_back(numberstore::toFloat(element.toNumber()));
    }
    frame->setEasingParams(parameters);
    args.rval().setUndefined();
    return true;
}

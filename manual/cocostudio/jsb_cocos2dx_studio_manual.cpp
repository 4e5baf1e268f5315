#include "jsb_cocos2dx_studio_manual.h"

#include "BindingReport.h"
#include "NumberStores.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "js_manual_conversions.h"

#include "studio/Frame.h"

#include <js/Array.h>
#include <js/Conversions.h>

#include <cmath>
#include <vector>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\cocostudio\\jsb_cocos2dx_studio_manual.cpp";

// The frame behind the this value's object part, as it is (no computed
// this); null after the log lines and "Invalid Native Object".
cocostudio::timeline::Frame* frameOfThis(JSContext* cx, const JS::CallArgs& args, const char* nativeName) {
    JS::RootedValue self(cx, args.thisv());
    auto* frame = nativeOfValue<cocostudio::timeline::Frame>(self);
    if (!frame) JSB_REPORT(cx, nativeName, "Invalid Native Object");
    return frame;
}

bool argumentCountIs(JSContext* cx, const JS::CallArgs& args, unsigned expected) {
    if (args.length() == expected) return true;
    jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", static_cast<int>(args.length()),
                  static_cast<int>(expected));
    return false;
}

// An index as a number: ints and doubles as they are, anything else through
// ToNumber (which may run script code).
bool animationIndexNumber(JSContext* cx, JS::HandleValue value, double* out) {
    if (value.isNumber()) {
        *out = value.toNumber();
        return true;
    }
    return JS::ToNumber(cx, value, out);
}

} // namespace

bool js_cocos2dx_studio_Frame_getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
    static const char nativeName[] = "js_cocos2dx_studio_Frame_getEasingParams";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocostudio::timeline::Frame* frame = frameOfThis(cx, args, nativeName);
    if (!frame || !argumentCountIs(cx, args, 0)) return false;
    const std::vector<float> parameters = frame->getEasingParams();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, parameters.size()));
    bool stored = true;
    for (size_t i = 0; array && i < parameters.size(); ++i) {
        JS::RootedValue number(cx, JS::NumberValue(static_cast<double>(parameters[i])));
        stored = JS_SetElement(cx, array, static_cast<uint32_t>(i), number) && stored;
    }
    if (!stored) {
        JSB_REPORT(cx, nativeName, "%s : Error processing arguments", nativeName);
        return false;
    }
    args.rval().set(array ? JS::ObjectValue(*array) : JS::NullValue());
    return true;
}

// Takes numbers only: an element of another type fails the call as a
// conversion that did not succeed (no script code runs to convert it).
bool js_cocos2dx_studio_Frame_setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
    static const char nativeName[] = "js_cocos2dx_studio_Frame_setEasingParams";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocostudio::timeline::Frame* frame = frameOfThis(cx, args, nativeName);
    if (!frame || !argumentCountIs(cx, args, 1)) return false;
    bool isArray = false;
    if (!args[0].isObject() || !JS::IsArrayObject(cx, args[0], &isArray) || !isArray) return false;
    JS::RootedObject array(cx, &args[0].toObject());
    uint32_t length = 0;
    bool read = JS::GetArrayLength(cx, array, &length);
    std::vector<float> parameters;
    for (uint32_t i = 0; read && i < length; ++i) {
        JS::RootedValue element(cx);
        read = JS_GetElement(cx, array, i, &element) && element.isNumber();
        if (read) parameters.push_back(static_cast<float>(element.toNumber()));
    }
    if (!read) {
        JSB_REPORT(cx, nativeName, "%s : Error processing arguments", nativeName);
        return false;
    }
    const cocos2d::RefPtr<cocostudio::timeline::Frame> held(frame);
    frame->setEasingParams(parameters);
    args.rval().setUndefined();
    return true;
}

namespace {

struct StudioManualFunction {
    jsb::PrototypeSlot* prototype;
    const char* name;
    JSNative native;
    unsigned length;
};

const StudioManualFunction studioManualFunctions[] = {
    {&js_cocos2dx_studio_Frame_prototype, "setEasingParams", js_cocos2dx_studio_Frame_setEasingParams, 1},
    {&js_cocos2dx_studio_Frame_prototype, "getEasingParams", js_cocos2dx_studio_Frame_getEasingParams, 0},
};

} // namespace

void jsb_cocos2dx_studio_manual_registerAll(JSContext* cx, JS::HandleObject) {
    for (const StudioManualFunction& function : studioManualFunctions) {
        JS::RootedObject prototype(cx, function.prototype->get());
        if (!prototype) continue;
        JS_DefineFunction(cx, prototype, function.name, function.native, function.length,
                          JSPROP_ENUMERATE | JSPROP_PERMANENT);
    }
}

bool jsval_to_AnimationInfo(JSContext* cx, JS::HandleValue value, cocostudio::timeline::AnimationInfo* out) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, value, &object)) return false;
    JS::RootedValue name(cx), start(cx), end(cx);
    if (!JS_GetProperty(cx, object, "name", &name) || !JS_GetProperty(cx, object, "startIndex", &start) ||
        !JS_GetProperty(cx, object, "endIndex", &end)) {
        return false;
    }
    double startIndex = 0, endIndex = 0;
    if (!animationIndexNumber(cx, start, &startIndex) || !animationIndexNumber(cx, end, &endIndex)) return false;
    std::string text;
    if (!jsval_to_string(cx, name, &text)) return false;
    if (std::isnan(startIndex) || std::isnan(endIndex)) return false;
    out->name = text;
    out->startIndex = numberstore::toInt32(startIndex);
    out->endIndex = numberstore::toInt32(endIndex);
    return true;
}

JS::Value jsval_from_AnimationInfo(JSContext* cx, const cocostudio::timeline::AnimationInfo& info) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return JS::NullValue();
    JS::RootedValue name(cx, jsval_from_string(cx, info.name));
    JS::RootedValue start(cx, JS::Int32Value(info.startIndex));
    JS::RootedValue end(cx, JS::Int32Value(info.endIndex));
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (!JS_DefineProperty(cx, object, "name", name, attributes) ||
        !JS_DefineProperty(cx, object, "startIndex", start, attributes) ||
        !JS_DefineProperty(cx, object, "endIndex", end, attributes)) {
        return JS::NullValue();
    }
    return JS::ObjectValue(*object);
}

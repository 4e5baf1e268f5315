/*
 * Adds two script natives to the label class, one creating a label from a TrueType configuration
 * and one applying such a configuration to an existing label. Both go through jsval_to_TTFConfig,
 * which reads the script object property by property with the small read helpers and stops at the
 * first that fails. A native touches the engine only after its arguments have converted; until
 * then a failure is reported and returns false. The generated label prototype must exist before
 * registration.
 */
#include "LabelNatives.h"

#include "BindingReport.h"
#include "EnumArguments.h"
#include "NumberStores.h"
#include "ScriptProxies.h"
#include "SpecificsUnit.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "js_manual_conversions.h"

#include "2d/Label.h"
#include "FailedCalls.h"

#include <js/Conversions.h>

namespace {

using cocos2d::Label;
using cocos2d::TTFConfig;

bool readProperty(JSContext* cx, JS::HandleObject object, const char* name, JS::MutableHandleValue value) {
    return JS_GetProperty(cx, object, name, value);
}

// A missing property is no failure here: undefined converts to NaN, which toInt32 then turns into
// the stored integer. False means that the read or the conversion failed, for instance because a
// getter or valueOf threw.
bool readInteger(JSContext* cx, JS::HandleObject object, const char* name, int* out) {
    JS::RootedValue value(cx);
    double number = 0;
    if (!readProperty(cx, object, name, &value) || !JS::ToNumber(cx, value, &number)) return false;
    *out = numberstore::toInt32(number);
    return true;
}

// A missing enumeration keeps the configuration's default; any other value
// must be one the type holds.
template <class T>
bool readEnum(JSContext* cx, JS::HandleObject object, const char* name, T* out) {
    JS::RootedValue value(cx);
    if (!readProperty(cx, object, name, &value)) return false;
    // The undefined test comes first, so the output keeps the value it had before the call and the
    // enumeration converter does not see undefined.
    return value.isUndefined() || jsb::jsval_to_enum(cx, value, out);
}

bool readText(JSContext* cx, JS::HandleObject object, const char* name, std::string* out) {
    JS::RootedValue value(cx);
    return readProperty(cx, object, name, &value) && jsval_to_string(cx, value, out);
}

// A TrueType configuration from its script object: every one of the six
// properties must read and convert ("customGlyphs" too, and "glyphs", when
// given, to a number the glyph collection holds); the custom glyphs count
// only for the custom collection.
bool jsval_to_TTFConfig(JSContext* cx, JS::HandleValue value, TTFConfig* config) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    // Filled apart from the caller's configuration, which is therefore left as it was when a later
    // property fails.
    TTFConfig read;
    std::string customGlyphs;
    JS::RootedValue distanceField(cx);
    if (!readText(cx, object, "fontFilePath", &read.fontFilePath) ||
        !readInteger(cx, object, "fontSize", &read.fontSize) ||
        !readInteger(cx, object, "outlineSize", &read.outlineSize) || !readEnum(cx, object, "glyphs", &read.glyphs) ||
        !readText(cx, object, "customGlyphs", &customGlyphs) ||
        !readProperty(cx, object, "distanceFieldEnable", &distanceField))
        return false;
    // Truthiness has no failing case: a missing property reads as false, while the string "false"
    // reads as true.
    read.distanceFieldEnabled = JS::ToBoolean(distanceField);
    if (read.glyphs == cocos2d::GlyphCollection::CUSTOM && !customGlyphs.empty()) read.customGlyphs = customGlyphs;
    *config = read;
    return true;
}

bool js_cocos2dx_Label_createWithTTF(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr const char* name = "js_cocos2dx_Label_createWithTTF";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The count is checked before the arguments are read, so args[0] and args[1] exist below.
    if (argc < 2) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting 2 to 4", name, argc);
        return false;
    }
    if (argc > 4) {
        jsbRaiseError(cx, "%s : wrong number of arguments", name);
        return false;
    }
    TTFConfig config;
    std::string text;
    cocos2d::TextHAlignment alignment = cocos2d::TextHAlignment::LEFT;
    int32_t maxLineWidth = 0;
    // Converts from left to right and stops at the first failure. An argument not passed keeps its
    // default: with three arguments the alignment is converted and maxLineWidth stays 0.
    const bool converted = jsval_to_TTFConfig(cx, args[0], &config) && jsval_to_string(cx, args[1], &text) &&
                           (argc < 3 || jsb::jsval_to_enum(cx, args[2], &alignment)) &&
                           (argc < 4 || jsval_to_int32_t(cx, args[3], &maxLineWidth));
    if (!converted) {
        JSB_REPORT(cx, name, "%s : Error processing arguments", name);
        return false;
    }
    Label* label = Label::createWithTTF(config, text, alignment, maxLineWidth);
    // A label the engine could not create is not an error to the script: the call succeeds and
    // returns null.
    args.rval().set(label ? nativeToScriptValue<Label>(cx, label) : JS::NullValue());
    return true;
}

bool js_cocos2dx_Label_setTTFConfig(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr const char* name = "js_cocos2dx_Label_setTTFConfig";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    if (!args.computeThis(cx, &self)) return false;
    // nativeOfValue takes a value, so the this object is wrapped and rooted before its native is
    // looked up.
    JS::RootedValue thisValue(cx, JS::ObjectValue(*self));
    Label* label = nativeOfValue<Label>(thisValue);
    if (!label) {
        JSB_REPORT(cx, name, "%s : Invalid Native Object", name);
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments", name);
        return false;
    }
    TTFConfig config;
    if (!jsval_to_TTFConfig(cx, args[0], &config)) {
        JSB_REPORT(cx, name, "%s : Error processing arguments", name);
        return false;
    }
    label->setTTFConfig(config);
    args.rval().setUndefined();
    return true;
}

} // namespace

void registerLabelNatives(JSContext* cx) {
    JS::RootedObject prototype(cx, js_cocos2dx_Label_prototype.get());
    // Without the prototype there is nothing to extend, so neither native is defined.
    if (!prototype) return;
    JS::RootedValue constructor(cx);
    // The class object is reached through its prototype's "constructor". When that is no object
    // only the static is left out; setTTFConfig is still defined below.
    if (JS_GetProperty(cx, prototype, "constructor", &constructor) && constructor.isObject()) {
        JS::RootedObject labelClass(cx, &constructor.toObject());
        // Read-only and permanent, so a script can neither replace nor delete the static.
        JS_DefineFunction(cx, labelClass, "createWithTTF", jsb::explained<js_cocos2dx_Label_createWithTTF>, 4,
                          JSPROP_READONLY | JSPROP_PERMANENT);
    }
    JS_DefineFunction(cx, prototype, "setTTFConfig", jsb::explained<js_cocos2dx_Label_setTTFConfig>, 1, nativeFlags);
}

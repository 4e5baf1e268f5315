#include "DrawingNatives.h"

#include "BindingArguments.h"
#include "BindingReport.h"
#include "EnumArguments.h"
#include "ScriptProxies.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/RenderTexture.h"

#include <js/Array.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using cocos2d::ClippingNode;
using cocos2d::DrawNode;
using cocos2d::Image;
using cocos2d::RenderTexture;

// The points of a script array, read one element at a time (the buffer
// grows with what was read, never by the length the array claims).
bool readPoints(JSContext* cx, JS::HandleObject array, std::vector<cocos2d::Vec2>* points, const char* function) {
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) {
            JSB_REPORT(cx, function, "JS_GetElement fails.");
            return false;
        }
        cocos2d::Vec2 point;
        if (!jsval_to_Point(cx, element, &point)) {
            JSB_REPORT(cx, function, "Error processing arguments");
            return false;
        }
        points->push_back(point);
    }
    return true;
}

bool isFunction(JSContext* cx, JS::HandleValue value) { return JS_TypeOfValue(cx, value) == JSTYPE_FUNCTION; }

// What a call of saveToFile asks for. With a format the picture is of that
// kind; without one its kind follows the name.
struct SaveRequest {
    std::string name;
    // The arguments that count (countGiven).
    unsigned count = 0;
    bool hasFormat = false;
    Image::Format format = Image::Format::PNG;
    bool isRGBA = true;
    // The argument that is the callback, or -1 for none.
    int callbackAt = -1;
};

// undefined after the last other argument is as if left out.
unsigned countGiven(const JS::CallArgs& args) {
    unsigned count = args.length();
    while (count > 1 && args[count - 1].isUndefined()) --count;
    return count;
}

// The alpha flag: undefined is the default, alpha.
bool alphaFlag(JS::HandleValue value) { return value.isUndefined() || JS::ToBoolean(value); }

// The format form: name, format number[, alpha flag or callback][, callback].
void readFormatForm(JSContext* cx, const JS::CallArgs& args, SaveRequest* request) {
    if (request->count == 3 && isFunction(cx, args[2])) {
        request->callbackAt = 2;
    } else if (request->count >= 3) {
        request->isRGBA = alphaFlag(args[2]);
    }
    if (request->count == 4) request->callbackAt = 3;
}

// The flag form: name, alpha flag or callback[, callback] (four arguments
// only after a boolean or undefined flag). The callback is the last function
// after the name; without one, the last argument from the third on.
void readFlagForm(JSContext* cx, const JS::CallArgs& args, SaveRequest* request) {
    request->isRGBA = isFunction(cx, args[1]) || alphaFlag(args[1]);
    const int last = static_cast<int>(request->count) - 1;
    for (int at = last; at >= 1 && request->callbackAt < 0; --at) {
        if (isFunction(cx, args[at])) request->callbackAt = at;
    }
    if (request->callbackAt < 0 && last >= 2) request->callbackAt = last;
}

// How the arguments of saveToFile read: taken, taken by no form, holding a
// value that does not convert, or a conversion threw (its exception pending).
enum class SaveArguments { Taken, NoForm, NotConverted, Thrown };

// Takes the form of the arguments after the name. A boolean second argument
// is the alpha flag, a number (or what converts to one, NaN excepted) the
// format, which must be one that Image::Format holds; a function is the
// callback, and a callback must be one.
SaveArguments readForm(JSContext* cx, const JS::CallArgs& args, SaveRequest* request) {
    const JS::HandleValue second = args[1];
    if (second.isNumber() && std::isnan(second.toNumber())) return SaveArguments::NotConverted;
    const bool mayBeFormat = !second.isBoolean() && !second.isUndefined() && !isFunction(cx, second);
    double format = NAN;
    if (mayBeFormat && !JS::ToNumber(cx, second, &format)) return SaveArguments::Thrown;
    if (!std::isnan(format)) {
        if (!jsb::numberToEnum(format, &request->format)) return SaveArguments::NotConverted;
        request->hasFormat = true;
        readFormatForm(cx, args, request);
    } else if (request->count == 4 && !second.isBoolean() && !second.isUndefined()) {
        return SaveArguments::NoForm;
    } else {
        readFlagForm(cx, args, request);
    }
    const bool callbackIsFunction = request->callbackAt < 0 || isFunction(cx, args[request->callbackAt]);
    return callbackIsFunction ? SaveArguments::Taken : SaveArguments::NotConverted;
}

SaveArguments readSaveRequest(JSContext* cx, const JS::CallArgs& args, SaveRequest* request) {
    request->count = countGiven(args);
    if (request->count == 0 || request->count > 4) return SaveArguments::NoForm;
    if (!jsval_to_string(cx, args[0], &request->name)) {
        return JS_IsExceptionPending(cx) ? SaveArguments::Thrown : SaveArguments::NoForm;
    }
    return request->count == 1 ? SaveArguments::Taken : readForm(cx, args, request);
}

// The render texture's callback: the script function called with this of
// the saveToFile call.
RenderTexture::SaveCallback saveCallback(JSContext* cx, JS::HandleObject thisObject, JS::HandleValue function) {
    auto holder = std::make_shared<JSFunctionWrapper>(cx, thisObject, function);
    return [holder](RenderTexture* texture, const std::string& path) {
        jsb::callScriptCallback<void, RenderTexture*, std::string>(*holder, texture, path);
    };
}

bool save(JSContext* cx, const JS::CallArgs& args, JS::HandleObject thisObject, RenderTexture* texture,
          const SaveRequest& request) {
    const RenderTexture::SaveCallback callback =
        request.callbackAt < 0 ? nullptr : saveCallback(cx, thisObject, args[request.callbackAt]);
    return request.hasFormat ? texture->saveToFile(request.name, request.format, request.isRGBA, callback)
                             : texture->saveToFile(request.name, request.isRGBA, callback);
}

} // namespace

bool js_cocos2dx_CCDrawNode_drawPolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr const char* function = "js_cocos2dx_CCDrawNode_drawPolygon";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    DrawNode* node = nativeOfValue<DrawNode>(args.thisv());
    if (!node) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    if (argc != 4) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 4);
        return false;
    }
    bool isArray = false;
    if (!args[0].isObject() || !JS::IsArrayObject(cx, args[0], &isArray) || !isArray) {
        JSB_REPORT(cx, function, "Vertex should be anArray object");
        return false;
    }
    JS::RootedObject vertices(cx, &args[0].toObject());
    cocos2d::Color4F fill;
    cocos2d::Color4F border;
    double width = 0;
    if (!jsval_to_Color4F(cx, args[1], &fill) || !JS::ToNumber(cx, args[2], &width) ||
        !jsval_to_Color4F(cx, args[3], &border)) {
        JSB_REPORT(cx, function, "Error parsing arguments");
        return false;
    }
    std::vector<cocos2d::Vec2> points;
    if (!readPoints(cx, vertices, &points, function)) return false;
    cocos2d::RefPtr<DrawNode> hold(node);
    node->drawPolygon(points.data(), static_cast<int>(points.size()), fill, static_cast<float>(width), border);
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr const char* function = "js_cocos2dx_ClippingNode_init";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ClippingNode* node = nativeOfValue<ClippingNode>(args.thisv());
    if (!node) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    if (argc > 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 1);
        return false;
    }
    cocos2d::RefPtr<ClippingNode> hold(node);
    if (argc == 0) {
        args.rval().setBoolean(node->init());
        return true;
    }
    if (!args[0].isObject()) {
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    }
    ProxyRecord* record = jsb_find_proxy_by_object(&args[0].toObject());
    if (!record || !record->native) {
        JSB_REPORT(cx, function, "Invalid Native Object");
        return false;
    }
    cocos2d::Node* stencil = nativeOfValue<cocos2d::Node>(args[0]);
    if (!stencil) {
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    }
    args.rval().setBoolean(node->init(stencil));
    return true;
}

bool js_cocos2dx_RenderTexture_saveToFile(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr const char* function = "js_cocos2dx_RenderTexture_saveToFile";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObject(cx);
    if (!args.computeThis(cx, &thisObject)) return false;
    JS::RootedValue thisValue(cx, JS::ObjectValue(*thisObject));
    RenderTexture* texture = nativeOfValue<RenderTexture>(thisValue);
    if (!texture) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    cocos2d::RefPtr<RenderTexture> hold(texture);
    SaveRequest request;
    switch (readSaveRequest(cx, args, &request)) {
    case SaveArguments::Taken:
        break;
    case SaveArguments::NoForm:
        jsbRaiseError(cx, "%s : wrong number of arguments", function);
        return false;
    case SaveArguments::NotConverted:
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    case SaveArguments::Thrown:
        return false;
    }
    args.rval().setBoolean(save(cx, args, thisObject, texture, request));
    return true;
}

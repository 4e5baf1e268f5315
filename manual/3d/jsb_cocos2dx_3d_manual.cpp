/*
 * Adds hand-written functions to the 3D classes that the generated bindings publish. The
 * synchronous wrappers check their call, convert the arguments into local values and reach the
 * engine only when every conversion has succeeded; otherwise they report and return false. The
 * asynchronous load works in two halves: the wrapper packs the callback and the user value into
 * holders that outlive the call, and the completion function later unpacks them, unless the script
 * environment was restarted in between. Registration looks up the generated classes, so those must
 * be published first.
 */
#include "jsb_cocos2dx_3d_manual.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "EnumArguments.h"
#include "JSFunctionWrapper.h"
#include "RootedValueHolder.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_3d_auto.h"
#include "js_manual_conversions.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "3d/Terrain.h"
#include "3d/TextureCube.h"
#include "FailedCalls.h"

#include <js/Array.h>
#include <js/Conversions.h>

#include <memory>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\3d\\jsb_cocos2dx_3d_manual.cpp";

using cocos2d::Sprite3D;
using cocos2d::Terrain;

// The engine object of the this value when it is a T, else null.
template <class T>
T* threeDNativeOfThis(const JS::CallArgs& args) {
    // Tested first because a function can be called with a this value that is no object, such as
    // undefined.
    return args.thisv().isObject() ? nativeOfValue<T>(args.thisv()) : nullptr;
}

// ---- jsb.Sprite3D.createAsync ----

// Calls the script function with (the model, the user value) on the target;
// the holder goes with the call. A function that throws is reported here.
void finishAsyncModel(const std::shared_ptr<JSFunctionWrapper>& function, Sprite3D* model, void* parameter) {
    // Ownership is taken before any test, so the holder is freed on every path out, including the
    // early returns.
    std::unique_ptr<RootedValueHolder> holder(static_cast<RootedValueHolder*>(parameter));
    // After a restart the function and the user value belong to an environment that is gone, so
    // the model is dropped without a call.
    if (function->isStale() || !holder || holder->isStale()) return;
    JSContext* cx = function->getContext();
    JS::RootedObject global(cx, ScriptingCore::getInstance()->getGlobal());
    // The engine calls this on its own, not from a running script function, so the realm of the
    // global must be entered before script objects are touched.
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> arguments(cx);
    // The script can tell two cases apart: null means that no model was loaded, undefined that a
    // model exists but has no script object to stand for it.
    if (model) {
        ProxyRecord* record = ensureScriptProxy(cx, model);
        arguments[0].set(record && record->object ? JS::ObjectValue(*record->object) : JS::UndefinedValue());
    } else {
        arguments[0].setNull();
    }
    arguments[1].set(holder->get());
    JS::RootedValue ignored(cx);
    // No script caller is waiting to receive the exception, so it is dealt with here instead of
    // staying pending for unrelated code.
    if (!function->callFunction(2, arguments.begin(), &ignored) && JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}

// Takes (model, callback, target, user value) or (model, texture, callback, target, user value)
// and returns undefined at once; the model arrives through the callback.
bool js_cocos2dx_Sprite3D_createAsync(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4 && argc != 5) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    std::string modelPath;
    std::string texturePath;
    jsval_to_string(cx, args[0], &modelPath);
    // Counting from the end serves both forms. With four arguments the callback is argument 1, the
    // target 2 and the user value 3; with five they are 2, 3 and 4.
    const unsigned first = argc - 3; // the callback, then the target and the user value
    if (argc == 5) jsval_to_string(cx, args[1], &texturePath);
    JSObject* target = args[first + 1].isObject() ? &args[first + 1].toObject() : nullptr;
    auto function = std::make_shared<JSFunctionWrapper>(cx, target, args[first]);
    // A raw pointer, because the engine carries it as an untyped parameter. The completion
    // function takes it back and deletes it, so nothing here may free it.
    auto* holder = new RootedValueHolder(cx, args[first + 2]);
    // The lambda shares ownership of the wrapped function, which keeps it alive after this call
    // returns, for as long as the engine keeps a copy of the lambda.
    auto done = [function](Sprite3D* model, void* parameter) { finishAsyncModel(function, model, parameter); };
    if (argc == 4) {
        Sprite3D::createAsync(modelPath, done, holder);
    } else {
        Sprite3D::createAsync(modelPath, texturePath, done, holder);
    }
    args.rval().setUndefined();
    return true;
}

// ---- jsb.Terrain.create ----

bool reportThreeDBadArguments(JSContext* cx, const char* function) {
    JSB_REPORT(cx, function, "Error processing arguments");
    return false;
}

// A number as the engine's floats take it here: NaN is accepted.
bool terrainNumber(JSContext* cx, JS::HandleValue value, float* out) {
    double number = 0;
    if (!JS::ToNumber(cx, value, &number)) return false;
    *out = static_cast<float>(number);
    return true;
}

// Reads an object such as {file: "grass.png", size: 35} into a path and a scale. The output is
// written only after both have converted, so a failure leaves it as it was.
bool jsval_to_DetailMap(JSContext* cx, JS::HandleValue value, Terrain::DetailMap* out) {
    if (!value.isObject()) return reportThreeDBadArguments(cx, "jsval_to_DetailMap");
    JS::RootedObject object(cx, &value.toObject());
    JS::RootedValue file(cx);
    JS::RootedValue size(cx);
    std::string path;
    float scale = 0.0f;
    if (!JS_GetProperty(cx, object, "file", &file) || !JS_GetProperty(cx, object, "size", &size) ||
        !jsval_to_string(cx, file, &path) || !terrainNumber(cx, size, &scale)) {
        return reportThreeDBadArguments(cx, "jsval_to_DetailMap");
    }
    *out = Terrain::DetailMap(path, scale);
    return true;
}

// The detail maps of the description: at most the record's four slots; a
// longer list is refused.
bool readDetailMaps(JSContext* cx, JS::HandleValue value, Terrain::TerrainData* data) {
    if (!value.isObject()) return false;
    JS::RootedObject list(cx, &value.toObject());
    uint32_t length = 0;
    // The length is checked before any element is read, which keeps the writes below inside the
    // fixed slots: a list of five is refused whole, not cut to four.
    if (!JS::GetArrayLength(cx, list, &length) || length > Terrain::TerrainData::maxDetailMaps) return false;
    // Set before the elements are converted, so a failure further on leaves the record partly
    // filled. Callers must discard it when this returns false.
    data->_detailMapAmount = static_cast<int>(length);
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue element(cx);
        Terrain::DetailMap detail;
        if (!JS_GetElement(cx, list, i, &element) || !jsval_to_DetailMap(cx, element, &detail)) return false;
        data->_detailMaps[i] = detail;
    }
    return true;
}

// Fills the record from a script description, in two passes: all properties are read first, then
// converted. A property that is absent reads as undefined and is left to its converter; without
// "detailMap" the description is refused, while an empty list is accepted.
bool jsval_to_TerrainData(JSContext* cx, JS::HandleValue value, Terrain::TerrainData* data) {
    if (!value.isObject()) return reportThreeDBadArguments(cx, "jsval_to_TerrainData");
    JS::RootedObject object(cx, &value.toObject());
    // Rooted together because later reads and conversions can run script code and so trigger a
    // collection while these values are still needed.
    JS::RootedValueArray<6> read(cx);
    const char* names[6] = {"heightMap", "alphaMap", "chunkSize", "mapHeight", "mapScale", "detailMap"};
    for (size_t i = 0; i < 6; ++i) {
        if (!JS_GetProperty(cx, object, names[i], read[i])) return reportThreeDBadArguments(cx, "jsval_to_TerrainData");
    }
    // The indexes follow the order of the names above. The scale, index 4, is converted before the
    // height, index 3, and the first failure stops the rest.
    const bool converted = jsval_to_string(cx, read[0], &data->_heightMapSrc) &&
                           jsval_to_string(cx, read[1], &data->_alphaMapSrc) &&
                           jsval_to_Size(cx, read[2], &data->_chunkSize) &&
                           terrainNumber(cx, read[4], &data->_mapScale) &&
                           terrainNumber(cx, read[3], &data->_mapHeight);
    // The script description has no property for this ratio, so every terrain created here gets 1.
    data->_skirtHeightRatio = 1.0f;
    if (!converted || !readDetailMaps(cx, read[5], data)) return reportThreeDBadArguments(cx, "jsval_to_TerrainData");
    return true;
}

bool js_cocos2dx_Terrain_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    Terrain::TerrainData data;
    bool ok = jsval_to_TerrainData(cx, args[0], &data);
    // Used when the script passes only the description.
    Terrain::CrackFixedType crackFix = Terrain::CrackFixedType::INCREASE_LOWER;
    // The second argument is converted even if the first failed, unless an exception is pending,
    // since conversion may run script code and that must not happen on top of one. The final
    // operand keeps the earlier failure.
    if (argc == 2) ok = !JS_IsExceptionPending(cx) && jsb::jsval_to_enum(cx, args[1], &crackFix) && ok;
    if (!ok) return reportThreeDBadArguments(cx, "js_cocos2dx_Terrain_create");
    Terrain* terrain = Terrain::create(data, crackFix);
    // An engine failure to create the terrain is no script error: the call succeeds and returns
    // null, which the script has to test for.
    args.rval().set(terrain ? nativeToScriptValue(cx, terrain) : JS::NullValue());
    return true;
}

// ---- Sprite3D.prototype.getAABB ----

bool js_cocos2dx_Sprite3D_getAABB(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Sprite3D* sprite = threeDNativeOfThis<Sprite3D>(args);
    if (!sprite) {
        JSB_REPORT(cx, "js_cocos2dx_Sprite3D_getAABB", "js_cocos2dx_Sprite3D_getAABB : Invalid Native Object");
        return false;
    }
    if (argc != 0) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    // The box is copied, so the returned object is a snapshot: later movement of the sprite does
    // not change it, and writing to it does not affect the sprite.
    const cocos2d::AABB box = sprite->getAABB();
    JS::RootedObject result(cx, JS_NewPlainObject(cx));
    JS::RootedValue low(cx, jsval_from_Vec3(cx, box._min));
    JS::RootedValue high(cx, jsval_from_Vec3(cx, box._max));
    // Scripts can list and overwrite "min" and "max" but cannot delete them.
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (!result || !JS_DefineProperty(cx, result, "min", low, attributes) ||
        !JS_DefineProperty(cx, result, "max", high, attributes)) {
        JSB_REPORT(cx, "js_cocos2dx_Sprite3D_getAABB", "js_cocos2dx_Sprite3D_getAABB : Error processing arguments");
        return false;
    }
    args.rval().setObject(*result);
    return true;
}

// ---- Mesh.prototype.getMeshVertexAttribute ----

bool js_cocos2dx_Mesh_getMeshVertexAttribute(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr char name[] = "js_cocos2dx_3d_Mesh_getMeshVertexAttribute";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::Mesh* mesh = threeDNativeOfThis<cocos2d::Mesh>(args);
    if (!mesh) {
        JSB_REPORT(cx, "js_cocos2dx_Mesh_getMeshVertexAttribute", "%s : Invalid Native Object", name);
        return false;
    }
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "%s : wrong number of arguments: %u, was expecting %d", name, argc, 1);
        return false;
    }
    // The lookup runs only after a successful conversion, so a bad argument is never mistaken for
    // index 0.
    int32_t index = 0;
    // An index outside the mesh's attributes is refused like one that does not convert.
    const cocos2d::MeshVertexAttrib* attribute =
        jsval_to_int32_t(cx, args[0], &index) ? mesh->findMeshVertexAttribute(index) : nullptr;
    if (!attribute) {
        JSB_REPORT(cx, "js_cocos2dx_Mesh_getMeshVertexAttribute", "%s : Error processing arguments", name);
        return false;
    }
    args.rval().set(jsval_from_MeshVertexAttrib(cx, *attribute));
    return true;
}

// ---- TextureCube.prototype.setTexParameters ----

bool js_cocos2dx_CCTextureCube_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::TextureCube* cube = threeDNativeOfThis<cocos2d::TextureCube>(args);
    if (!cube) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object");
        return false;
    }
    if (argc != 4) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", argc, 4);
        return false;
    }
    uint32_t values[4] = {};
    bool ok = true;
    for (unsigned i = 0; i < 4; ++i) {
        // One failure makes the whole call fail, as the last operand carries it forward. Once an
        // exception is pending the remaining arguments are not converted.
        ok = !JS_IsExceptionPending(cx) && jsval_to_uint32_t(cx, args[i], &values[i]) && ok;
    }
    if (!ok) return reportThreeDBadArguments(cx, "js_cocos2dx_CCTextureCube_setTexParameters");
    // The four values fill the engine's record in argument order, so reordering them would change
    // their meaning without an error.
    cube->setTexParameters({values[0], values[1], values[2], values[3]});
    args.rval().setUndefined();
    return true;
}

// A null target is skipped, so one missing class does not stop the others from being registered.
// The attributes keep scripts from replacing or deleting the function.
bool defineThreeDFunction(JSContext* cx, JS::HandleObject on, const char* name, JSNative native, unsigned length) {
    return on && JS_DefineFunction(cx, on, name, native, length, JSPROP_READONLY | JSPROP_PERMANENT);
}

// The constructor object of a class of the namespace.
JSObject* threeDConstructor(JSContext* cx, JS::HandleObject ns, const char* name) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, ns, name, &value) || !value.isObject()) return nullptr;
    return &value.toObject();
}

} // namespace

// Static functions go on the constructors, found by name in the namespace, and methods go on the
// prototypes kept by the generated unit. Run before that unit has registered its classes, this
// would find neither and skip them without a report.
void jsb_cocos2dx_3d_manual_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "jsb", &ns);
    JS::RootedObject sprite(cx, threeDConstructor(cx, ns, "Sprite3D"));
    JS::RootedObject terrain(cx, threeDConstructor(cx, ns, "Terrain"));
    JS::RootedObject spritePrototype(cx, js_cocos2dx_3d_Sprite3D_prototype.get());
    JS::RootedObject meshPrototype(cx, js_cocos2dx_3d_Mesh_prototype.get());
    JS::RootedObject cubePrototype(cx, js_cocos2dx_3d_TextureCube_prototype.get());
    // The last number is only the function's "length" as scripts see it. Each wrapper checks its
    // own argument count, so this one still accepts five.
    defineThreeDFunction(cx, sprite, "createAsync", jsb::explained<js_cocos2dx_Sprite3D_createAsync>, 4);
    defineThreeDFunction(cx, terrain, "create", jsb::explained<js_cocos2dx_Terrain_create>, 2);
    defineThreeDFunction(cx, spritePrototype, "getAABB", jsb::explained<js_cocos2dx_Sprite3D_getAABB>, 0);
    defineThreeDFunction(cx, meshPrototype, "getMeshVertexAttribute",
                         jsb::explained<js_cocos2dx_Mesh_getMeshVertexAttribute>, 1);
    defineThreeDFunction(cx, cubePrototype, "setTexParameters",
                         jsb::explained<js_cocos2dx_CCTextureCube_setTexParameters>, 4);
}

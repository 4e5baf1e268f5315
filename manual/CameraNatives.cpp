// The camera's unprojection and frustum test, which the generated table lacks.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ProxyTables.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "2d/Camera.h"
#include "3d/AABB.h"

namespace {

using cocos2d::Camera;
using cocos2d::Vec3;

// Yields null when `this` is not an object, has no proxy record, has a record without a native, or
// has a native whose dynamic type is not a Camera. Both natives below test for that null before
// they look at their arguments.
Camera* thisCamera(const JS::CallArgs& args) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    return record && record->ref ? dynamic_cast<Camera*>(record->ref) : nullptr;
}

// The point of the box's property ("min" or "max").
bool boxCorner(JSContext* cx, JS::HandleObject box, const char* name, Vec3* corner) {
    // Rooted because the fetch may run a script getter, and with it a collection. A missing
    // property reads as undefined and goes on to the Vec3 conversion, which decides the outcome;
    // the conversion is skipped when the fetch itself fails.
    JS::RootedValue value(cx);
    return JS_GetProperty(cx, box, name, &value) && jsval_to_Vec3(cx, value, corner);
}

} // namespace

// Takes either (point), whose result the engine returns, or (viewport, point), where the engine
// writes it through a pointer. Both forms end in `world`, so the return value is made in one
// place, and a failed conversion leaves before the engine is called.
bool js_cocos2dx_Camera_unproject(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char function[] = "js_cocos2dx_Camera_unproject";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Camera* camera = thisCamera(args);
    if (!camera) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    Vec3 world;
    if (argc == 1) {
        Vec3 point;
        if (!jsval_to_Vec3(cx, args[0], &point)) {
            JSB_REPORT(cx, function, "%s : Error processing arguments", function);
            return false;
        }
        world = camera->unproject(point);
    } else if (argc == 2) {
        cocos2d::Size viewport;
        Vec3 point;
        if (!jsval_to_Size(cx, args[0], &viewport) || !jsval_to_Vec3(cx, args[1], &point)) {
            JSB_REPORT(cx, function, "%s : Error processing arguments", function);
            return false;
        }
        camera->unproject(viewport, &point, &world);
    } else {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 2);
        return false;
    }
    args.rval().set(jsval_from_Vec3(cx, world));
    return true;
}

bool js_cocos2dx_Camera_isVisibleInFrustum(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char function[] = "js_cocos2dx_Camera_isVisibleInFrustum";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Camera* camera = thisCamera(args);
    if (!camera) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 1);
        return false;
    }
    cocos2d::AABB box;
    // A non-object argument leaves this root null, and the test below then stops before it reads
    // any property. "min" is read before "max", each straight into the box, so a failure can leave
    // the box half filled; it reaches the camera only when both corners converted.
    JS::RootedObject boxObject(cx, args[0].isObject() ? &args[0].toObject() : nullptr);
    if (!boxObject || !boxCorner(cx, boxObject, "min", &box._min) || !boxCorner(cx, boxObject, "max", &box._max)) {
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    }
    args.rval().setBoolean(camera->isVisibleInFrustum(&box));
    return true;
}

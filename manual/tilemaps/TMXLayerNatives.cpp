// "getTileFlagsAt" and "getTiles" of "TMXLayer": a tile's flip bits, and a
// copy of the layer's whole tile array.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ScriptProxies.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "2d/TMXLayer.h"

#include <js/experimental/TypedData.h>

#include <cstring>

namespace {

using cocos2d::TMXLayer;

// Null when the computed this is no object or holds no TMXLayer, so the caller needs a single
// check and raises the error itself.
TMXLayer* layerOfComputedThis(JSContext* cx, const JS::CallArgs& args) {
    JS::RootedObject self(cx);
    if (!args.computeThis(cx, &self) || !self) return nullptr;
    JS::RootedValue value(cx, JS::ObjectValue(*self));
    return nativeOfValue<TMXLayer>(value);
}

} // namespace

bool js_cocos2dx_CCTMXLayer_getTileFlagsAt(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TMXLayer* layer = layerOfComputedThis(cx, args);
    if (!layer) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    cocos2d::Vec2 position;
    if (!jsval_to_Point(cx, args[0], &position)) {
        jsbRaiseError(cx, "Error processing arguments");
        return false;
    }
    // Starts at zero so that the result is defined even when the lookup writes no flags; the tile
    // number it returns is dropped.
    cocos2d::TMXTileFlags flags = static_cast<cocos2d::TMXTileFlags>(0);
    layer->getTileGIDAt(position, &flags);
    // Returned unsigned: the horizontal flip is the top bit, 0x80000000, which must reach script
    // as 2147483648 and not as a negative number.
    args.rval().setNumber(static_cast<uint32_t>(flags));
    return true;
}

bool js_cocos2dx_CCTMXLayer_getTiles(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Reads this as it was passed, without computing it, so an undefined or primitive this finds
    // no record.
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    auto* layer = record && record->ref ? dynamic_cast<TMXLayer*>(record->ref) : nullptr;
    if (!layer) {
        JSB_REPORT(cx, "js_cocos2dx_CCTMXLayer_getTiles", "Invalid Native Object");
        return false;
    }
    if (argc != 0) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 0);
        return false;
    }
    const std::vector<uint32_t>& tiles = layer->getTiles();
    JS::RootedObject array(cx, JS_NewUint32Array(cx, tiles.size()));
    if (!array) {
        // Drops the engine's own exception so that the one raised next is what script sees.
        JS_ClearPendingException(cx);
        jsbRaiseError(cx, "Can't allocate enough memory.");
        return false;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!tiles.empty()) {
        bool shared = false;
        // The array's storage may move in a collection, so none may run while its raw pointer is
        // in use.
        JS::AutoCheckCannotGC nogc;
        std::memcpy(JS_GetUint32ArrayData(array, &shared, nogc), tiles.data(), tiles.size() * sizeof(uint32_t));
    }
    args.rval().setObject(*array);
    return true;
}

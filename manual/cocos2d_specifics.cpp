/*
 * Builds native functions that scripts call on nodes, layers, scenes and sprites, and installs
 * them, along with natives declared in other units, on the "cc" classes and namespaces. A typical
 * native looks up the proxy record of `this`, checks the class of the native behind it, then the
 * argument count, converts the arguments, calls the engine and sets the return value; a false
 * return tells the script engine that the call failed. Retain and release share one counter on the
 * proxy record. Registration walks an ordered table and looks classes up on "cc" by name, so the
 * class objects must exist before it runs.
 */
#include "cocos2d_specifics.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "CollectionPacer.h"
#include "DrawingNatives.h"
#include "EventListenerNatives.h"
#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "LabelNatives.h"
#include "ShaderNatives.h"
#include "SpecificsUnit.h"
#include "actions/ActionNatives.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "js_manual_conversions.h"

#include "2d/Component.h"
#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"
#include "2d/Grid.h"
#include "2d/NodeGrid.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "FailedCalls.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <js/StableStringChars.h>
#include <js/CharacterEncoding.h>
#include <cstring>

namespace {

using cocos2d::Component;
using cocos2d::Node;

// The native of `this` (the object the script engine makes of a primitive
// this is never tied to one), checked to be of class T.
template <class T>
T* thisNativeOf(const JS::CallArgs& args) {
    // A function can be called from script on an object of another class, for instance
    // Node.prototype.setPosition.call(other). The dynamic_cast turns that case into null, so
    // callers see one result for a primitive, an untied object, a record without a `ref` and a
    // wrong class, and must test for it before using the pointer.
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    return record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
}

// Runs the native lifecycle method of `this`. The host's called-from-script
// flag tells the engine not to send the event back to the script that is
// calling its base method. An exception that a child's own method threw on
// the way stays pending: it goes on to the calling script.
template <class T, void (T::*Method)()>
bool callNativeLifecycle(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The method pointer is a template argument because a JSNative has a fixed signature with no
    // room for extra data. Calling through a pointer to a virtual member still dispatches on the
    // object, so the override of the native's actual C++ class runs.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    T* native = thisNativeOf<T>(args);
    if (!native) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object.");
        return false;
    }
    // Both calls come after the class check and before the method: a call on a wrong object leaves
    // neither the flag nor the note behind, and the engine method already finds them in place when
    // it runs.
    ScriptingCore::getInstance()->setInScriptCall(true);
    ScriptingCore::getInstance()->noteLifecycleBaseCall(native);
    (native->*Method)();
    args.rval().setUndefined();
    // The lifecycle method returns void, so a pending exception is the one sign that something
    // failed on the way. Returning true with an exception pending would break the script engine's
    // rule for natives.
    return !JS_IsExceptionPending(cx);
}

// The pair of `this` when it stands for an engine object; otherwise null,
// after "Invalid Native Object.".
ProxyRecord* engineRecordOfThis(JSContext* cx, const JS::CallArgs& args) {
    // Returns the record rather than the native, since retain and release also need the counter
    // kept there. It makes no class check: the same two natives sit on the prototypes of many
    // classes, and a non-null `ref` is enough for them.
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    if (record && record->ref) return record;
    JS_ReportErrorUTF8(cx, "Invalid Native Object.");
    return nullptr;
}

// The setters that take one structure or its two numbers (NaN passes), and
// call the node's virtual member so that a subclass's override runs.
template <class Value, bool (*Convert)(JSContext*, JS::HandleValue, Value*), void (Node::*Setter)(const Value&)>
bool setStructureOrNumbers(JSContext* cx, unsigned argc, JS::Value* vp, const char* function) {
    // Both call forms end in the same setter call. setPosition({x: 10, y: 20}) goes through
    // Convert, while setPosition(10, 20) goes through two number conversions and builds
    // Value(10.0f, 20.0f).
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* node = thisNativeOf<Node>(args);
    if (!node) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    // Checked before an argument is read, so that the branches below can index args[0] and args[1]
    // knowing that they were passed.
    if (argc != 1 && argc != 2) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    Value value;
    bool ok = true;
    if (argc == 1) {
        ok = Convert(cx, args[0], &value);
    } else {
        double first = 0;
        double second = 0;
        // ToNumber follows the script rules: "5" gives 5 and undefined gives NaN, without an
        // error. It can also run a script's valueOf, which may throw; the && then keeps the second
        // conversion from running with that exception pending.
        ok = JS::ToNumber(cx, args[0], &first) && JS::ToNumber(cx, args[1], &second);
        // Built even when a conversion failed, from the zeros set above or from what was already
        // converted. The check below returns before such a value can reach the node.
        value = Value(static_cast<float>(first), static_cast<float>(second));
    }
    // Joint exit of both forms: the setter is not called unless the whole argument list was
    // converted, so a failed call leaves the node as it was.
    if (!ok) {
        JSB_REPORT(cx, function, "Error processing arguments");
        return false;
    }
    (node->*Setter)(value);
    args.rval().setUndefined();
    return true;
}

// The point conversions: the point (0, 0) without an argument.
template <cocos2d::Vec2 (Node::*Convert)(const cocos2d::Vec2&) const>
bool convertPoint(JSContext* cx, unsigned argc, JS::Value* vp, const char* function) {
    // The node method is a template argument, so the two conversions differ in nothing but that
    // method and the name used in their messages.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* node = thisNativeOf<Node>(args);
    if (!node) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    if (argc > 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting 0 or 1", function, argc);
        return false;
    }
    // Vec2 starts at (0, 0), which is the point used when no argument came. An explicit undefined
    // counts as an argument: argc is then 1 and the value goes to the converter.
    cocos2d::Vec2 point;
    if (argc == 1 && !jsval_to_Point(cx, args[0], &point)) {
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    }
    args.rval().set(jsval_from_Vec2(cx, (node->*Convert)(point)));
    return true;
}

// The argument-less "init" of layers and scenes, the subclass's own.
template <class T>
bool callInit(JSContext* cx, unsigned argc, JS::Value* vp, const char* prefix, const char* function) {
    // Takes two names because the text shown to the script and the function named in the report
    // can differ, as they do for scenes.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    T* native = thisNativeOf<T>(args);
    if (!native) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", prefix);
        return false;
    }
    if (argc != 0) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", prefix, argc, 0);
        return false;
    }
    // A false from init is handed to the script as the return value and is not raised as an
    // exception. The script has to test it.
    args.rval().setBoolean(native->init());
    return true;
}

// Which object a row defines its function on.
enum class Holder { ClassObject, Prototype, Cc, Math, Global, Console };

// One function definition, kept as plain data so that the order of definitions can be read from
// the table. The strings are literals, so the pointers stay valid for the whole run.
struct Row {
    Holder holder;
    // Read for the ClassObject and Prototype holders alone; the rows of the other holders carry
    // null here.
    const char* className;
    // Property attributes, passed unchanged to JS_DefineFunction. They decide whether a script can
    // assign over the function, and whether a later row may replace it.
    unsigned flags;
    const char* name;
    // The script-visible `length` of the function. It neither limits nor checks the arguments of a
    // call: the natives test argc themselves.
    unsigned length;
    JSNative native;
};

// Scripts can neither assign over nor delete such a function, and it stays out of for-in loops. A
// later definition cannot give the name another value either, so a name with these flags should
// have a single row per object.
constexpr unsigned readOnlyPermanent = JSPROP_READONLY | JSPROP_PERMANENT;
// Leaves the property writable, so scripts can assign their own function over it and a later row
// can replace it. It shows up in for-in loops and cannot be deleted.
constexpr unsigned enumerablePermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;
// Writable but not enumerable, to match the attributes that the search-path functions already
// have. Adding JSPROP_ENUMERATE here would make their redefinition fail.
constexpr unsigned permanentOnly = JSPROP_PERMANENT;

// The trailing comma belongs to the macro, so rows made this way stand in the table without
// separators, while the rows written out in braces need their own comma. The native is a template
// argument of the wrapper and therefore has to be a function known at compile time.
#define JSB_PROTOTYPE_ROW(cls, name, length, native) \
    {Holder::Prototype, cls, enumerablePermanent, name, length, jsb::explained<native>},
// Expands to two rows, one for each half of the pair. A class given one without the other would
// let scripts take references that they cannot give back.
#define JSB_RETAIN_RELEASE_ROWS(cls)                                                                            \
    JSB_PROTOTYPE_ROW(cls, "retain", 0, js_cocos2dx_retain) JSB_PROTOTYPE_ROW(cls, "release", 0, js_cocos2dx_release)
// For functions called on the class itself, such as cc.Menu._create. Unlike the prototype rows
// these are read-only, so a script cannot put its own function in their place by assignment.
#define JSB_CLASS_ROW(cls, name, length, native) \
    {Holder::ClassObject, cls, readOnlyPermanent, name, length, jsb::explained<native>},
#define JSB_CC_ROW(name, length, native) {Holder::Cc, nullptr, readOnlyPermanent, name, length, jsb::explained<native>},
#define JSB_MATH_ROW(name, length, native) \
    {Holder::Math, nullptr, readOnlyPermanent, name, length, jsb::explained<native>},

// In the order of definition: a later definition of a name on the same
// object replaces an earlier one. The four search-path names replace the
// generated functions, which the core tables already made permanent and not
// enumerable: a permanent property cannot change its enumerability.
const Row registrationTable[] = {
    JSB_RETAIN_RELEASE_ROWS("Node")
    JSB_PROTOTYPE_ROW("Node", "onEnter", 0, nodeOnEnterBase)
    JSB_PROTOTYPE_ROW("Node", "onExit", 0, nodeOnExitBase)
    JSB_PROTOTYPE_ROW("Node", "onEnterTransitionDidFinish", 0, nodeOnEnterTransitionDidFinishBase)
    JSB_PROTOTYPE_ROW("Node", "onExitTransitionDidStart", 0, nodeOnExitTransitionDidStartBase)
    JSB_PROTOTYPE_ROW("Node", "schedule", 1, js_CCNode_schedule)
    JSB_PROTOTYPE_ROW("Node", "scheduleOnce", 1, js_CCNode_scheduleOnce)
    JSB_PROTOTYPE_ROW("Node", "scheduleUpdateWithPriority", 1, js_cocos2dx_CCNode_scheduleUpdateWithPriority)
    JSB_PROTOTYPE_ROW("Node", "unscheduleUpdate", 0, js_cocos2dx_CCNode_unscheduleUpdate)
    JSB_PROTOTYPE_ROW("Node", "scheduleUpdate", 0, js_cocos2dx_CCNode_scheduleUpdate)
    JSB_PROTOTYPE_ROW("Node", "unschedule", 1, js_CCNode_unschedule)
    JSB_PROTOTYPE_ROW("Node", "unscheduleAllCallbacks", 0, js_cocos2dx_CCNode_unscheduleAllCallbacks)
    JSB_PROTOTYPE_ROW("Node", "pause", 0, js_cocos2dx_CCNode_pause)
    JSB_PROTOTYPE_ROW("Node", "resume", 0, js_cocos2dx_CCNode_resume)
    JSB_RETAIN_RELEASE_ROWS("EventListener")
    JSB_RETAIN_RELEASE_ROWS("Touch")
    JSB_RETAIN_RELEASE_ROWS("GLProgram")
    JSB_PROTOTYPE_ROW("Node", "convertToWorldSpace", 0, js_cocos2dx_CCNode_convertToWorldSpace)
    JSB_PROTOTYPE_ROW("Node", "convertToWorldSpaceAR", 0, js_cocos2dx_CCNode_convertToWorldSpaceAR)
    JSB_PROTOTYPE_ROW("Node", "setAnchorPoint", 1, js_cocos2dx_CCNode_setAnchorPoint)
    JSB_PROTOTYPE_ROW("Node", "setColor", 1, js_cocos2dx_CCNode_setColor)
    JSB_PROTOTYPE_ROW("Node", "setContentSize", 1, js_cocos2dx_CCNode_setContentSize)
    JSB_PROTOTYPE_ROW("Node", "setPosition", 1, js_cocos2dx_CCNode_setPosition)
    JSB_PROTOTYPE_ROW("Node", "setAdditionalTransform", 1, js_cocos2dx_Node_setAdditionalTransform)
    JSB_PROTOTYPE_ROW("NodeGrid", "setGrid", 1, js_cocos2dx_NodeGrid_setGrid)
    JSB_PROTOTYPE_ROW("Layer", "init", 0, js_cocos2dx_CCLayer_init)
    JSB_PROTOTYPE_ROW("Scene", "init", 0, js_cocos2dx_CCScene_init)
    JSB_PROTOTYPE_ROW("Camera", "unproject", 1, js_cocos2dx_Camera_unproject)
    JSB_CLASS_ROW("PlistParser", "getInstance", 0, js_PlistParser_getInstance)
    {Holder::Prototype, "PlistParser", readOnlyPermanent, "parse", 1, jsb::explained<js_PlistParser_parse>},
    JSB_PROTOTYPE_ROW("Camera", "isVisibleInFrustum", 1, js_cocos2dx_Camera_isVisibleInFrustum)
    JSB_CLASS_ROW("LayerMultiplex", "create", 0, js_cocos2dx_CCLayerMultiplex_create)
    JSB_PROTOTYPE_ROW("ClippingNode", "init", 0, js_cocos2dx_ClippingNode_init)
    JSB_PROTOTYPE_ROW("DrawNode", "drawPoly", 4, js_cocos2dx_CCDrawNode_drawPolygon)
    JSB_PROTOTYPE_ROW("RenderTexture", "saveToFile", 4, js_cocos2dx_RenderTexture_saveToFile)
    JSB_PROTOTYPE_ROW("Component", "onEnter", 0, componentOnEnterBase)
    JSB_PROTOTYPE_ROW("Component", "onExit", 0, componentOnExitBase)
    JSB_RETAIN_RELEASE_ROWS("Scheduler")
    JSB_PROTOTYPE_ROW("Scheduler", "resumeTarget", 1, js_CCScheduler_resumeTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "pauseTarget", 1, js_CCScheduler_pauseTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "scheduleUpdateForTarget", 1, js_CCScheduler_scheduleUpdateForTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "unscheduleUpdate", 1, js_CCScheduler_unscheduleUpdate)
    JSB_PROTOTYPE_ROW("Scheduler", "schedule", 2, js_CCScheduler_schedule)
    JSB_PROTOTYPE_ROW("Scheduler", "scheduleCallbackForTarget", 2, js_CCScheduler_scheduleCallbackForTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "unschedule", 2, js_CCScheduler_unscheduleCallbackForTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "unscheduleCallbackForTarget", 2, js_CCScheduler_unscheduleCallbackForTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "unscheduleAllForTarget", 1, js_CCScheduler_unscheduleAllForTarget)
    JSB_PROTOTYPE_ROW("Scheduler", "unscheduleAllCallbacks", 1, js_cocos2dx_CCScheduler_unscheduleAll)
    JSB_PROTOTYPE_ROW("Scheduler", "unscheduleAllCallbacksWithMinPriority", 1,
                      js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority)
    JSB_PROTOTYPE_ROW("Scheduler", "isTargetPaused", 1, js_cocos2dx_CCScheduler_isTargetPaused)
    JSB_RETAIN_RELEASE_ROWS("ActionManager")
    {Holder::Prototype, "FileUtils", permanentOnly, "setSearchResolutionsOrder", 1,
     jsb::explained<js_cocos2dx_CCFileUtils_setSearchResolutionsOrder>},
    {Holder::Prototype, "FileUtils", permanentOnly, "setSearchPaths", 1,
     jsb::explained<js_cocos2dx_CCFileUtils_setSearchPaths>},
    {Holder::Prototype, "FileUtils", permanentOnly, "getSearchPaths", 0,
     jsb::explained<js_cocos2dx_CCFileUtils_getSearchPaths>},
    {Holder::Prototype, "FileUtils", permanentOnly, "getSearchResolutionsOrder", 0,
     jsb::explained<js_cocos2dx_CCFileUtils_getSearchResolutionsOrder>},
    JSB_PROTOTYPE_ROW("FileUtils", "createDictionaryWithContentsOfFile", 1,
                      js_cocos2dx_FileUtils_createDictionaryWithContentsOfFile)
    JSB_PROTOTYPE_ROW("FileUtils", "getDataFromFile", 1, js_cocos2dx_CCFileUtils_getDataFromFile)
    JSB_CLASS_ROW("EventListenerTouchOneByOne", "create", 0, js_EventListenerTouchOneByOne_create)
    JSB_CLASS_ROW("EventListenerTouchAllAtOnce", "create", 0, js_EventListenerTouchAllAtOnce_create)
    JSB_CLASS_ROW("EventListenerMouse", "create", 0, js_EventListenerMouse_create)
    JSB_CLASS_ROW("EventListenerKeyboard", "create", 0, js_EventListenerKeyboard_create)
    JSB_CLASS_ROW("EventListenerFocus", "create", 0, js_EventListenerFocus_create)
    JSB_PROTOTYPE_ROW("Sprite", "textureLoaded", 0, js_cocos2dx_CCSprite_textureLoaded)
    JSB_PROTOTYPE_ROW("SpriteBatchNode", "getDescendants", 0, js_cocos2dx_SpriteBatchNode_getDescendants)
    JSB_RETAIN_RELEASE_ROWS("Action")
    JSB_CLASS_ROW("MenuItem", "create", 1, js_cocos2dx_CCMenuItem_create)
    JSB_CLASS_ROW("MenuItemSprite", "create", 1, js_cocos2dx_CCMenuItemSprite_create)
    JSB_CLASS_ROW("MenuItemLabel", "create", 1, js_cocos2dx_CCMenuItemLabel_create)
    JSB_CLASS_ROW("MenuItemFont", "create", 1, js_cocos2dx_CCMenuItemFont_create)
    JSB_CLASS_ROW("MenuItemAtlasFont", "create", 1, js_cocos2dx_CCMenuItemAtlasFont_create)
    JSB_CLASS_ROW("MenuItemToggle", "_create", 1, js_cocos2dx_CCMenuItemToggle_create)
    JSB_CLASS_ROW("Menu", "_create", 0, js_cocos2dx_CCMenu_create)
    JSB_PROTOTYPE_ROW("Menu", "alignItemsInRows", 1, js_cocos2dx_CCMenu_alignItemsInRows)
    JSB_PROTOTYPE_ROW("Menu", "alignItemsInColumns", 1, js_cocos2dx_CCMenu_alignItemsInColumns)
    JSB_PROTOTYPE_ROW("MenuItem", "setCallback", 2, js_cocos2dx_MenuItem_setCallback)
    JSB_PROTOTYPE_ROW("TMXLayer", "getTileFlagsAt", 1, js_cocos2dx_CCTMXLayer_getTileFlagsAt)
    JSB_PROTOTYPE_ROW("TMXLayer", "getTileFlagsAt", 2, js_cocos2dx_CCTMXLayer_getTileFlagsAt)
    JSB_PROTOTYPE_ROW("TMXLayer", "getTiles", 0, js_cocos2dx_CCTMXLayer_getTiles)
    JSB_PROTOTYPE_ROW("EventTouch", "getTouches", 0, js_cocos2dx_EventTouch_getTouches)
    JSB_PROTOTYPE_ROW("EventTouch", "setTouches", 0, js_cocos2dx_EventTouch_setTouches)
    JSB_RETAIN_RELEASE_ROWS("Animation")
    JSB_RETAIN_RELEASE_ROWS("SpriteFrame")
    {Holder::Global, nullptr, readOnlyPermanent, "garbageCollect", 1, jsb::explained<js_cocos2dx_garbageCollect>},
    JSB_CC_ROW("pAdd", 1, js_cocos2dx_ccpAdd)
    JSB_CC_ROW("pDistanceSQ", 1, js_cocos2dx_ccpDistanceSQ)
    JSB_CC_ROW("pDistance", 1, js_cocos2dx_ccpDistance)
    JSB_CC_ROW("pSub", 0, js_cocos2dx_ccpSub)
    JSB_CC_ROW("pNeg", 0, js_cocos2dx_ccpNeg)
    JSB_CC_ROW("pMult", 0, js_cocos2dx_ccpMult)
    JSB_CC_ROW("pMidpoint", 0, js_cocos2dx_ccpMidpoint)
    JSB_CC_ROW("pDot", 0, js_cocos2dx_ccpDot)
    JSB_CC_ROW("pCross", 0, js_cocos2dx_ccpCross)
    JSB_CC_ROW("pPerp", 0, js_cocos2dx_ccpPerp)
    JSB_CC_ROW("pRPerp", 0, js_cocos2dx_ccpRPerp)
    JSB_CC_ROW("pProject", 0, js_cocos2dx_ccpProject)
    JSB_CC_ROW("pRotate", 0, js_cocos2dx_ccpRotate)
    JSB_CC_ROW("pNormalize", 0, js_cocos2dx_ccpNormalize)
    JSB_CC_ROW("pClamp", 2, js_cocos2dx_ccpClamp)
    JSB_CC_ROW("pLengthSQ", 1, js_cocos2dx_ccpLengthSQ)
    JSB_CC_ROW("pLength", 1, js_cocos2dx_ccpLength)
    JSB_CC_ROW("registerTargetedDelegate", 1, js_cocos2dx_JSTouchDelegate_registerTargetedDelegate)
    JSB_CC_ROW("registerStandardDelegate", 1, js_cocos2dx_JSTouchDelegate_registerStandardDelegate)
    JSB_CC_ROW("unregisterTouchDelegate", 1, js_cocos2dx_JSTouchDelegate_unregisterTouchDelegate)
    JSB_MATH_ROW("obbGetCorners", 1, js_cocos2dx_ccobbGetCorners)
    JSB_MATH_ROW("obbIntersectsObb", 1, js_cocos2dx_ccobbIntersects)
    JSB_MATH_ROW("rayIntersectsObb", 1, js_cocos2dx_ccrayIntersectsObb)
    JSB_MATH_ROW("mat4CreateTranslation", 1, js_cocos2dx_ccmat4CreateTranslation)
    JSB_MATH_ROW("mat4CreateRotation", 1, js_cocos2dx_ccmat4CreateRotation)
    JSB_MATH_ROW("mat4Multiply", 2, js_cocos2dx_ccmat4Multiply)
    JSB_MATH_ROW("mat4MultiplyVec3", 2, js_cocos2dx_ccmat4MultiplyVec3)
    JSB_MATH_ROW("quatMultiply", 2, js_cocos2dx_ccquatMultiply)
    {Holder::Console, nullptr, readOnlyPermanent, "log", 1, jsb::explained<js_console_log>},
};

#undef JSB_PROTOTYPE_ROW
#undef JSB_RETAIN_RELEASE_ROWS
#undef JSB_CLASS_ROW
#undef JSB_CC_ROW
#undef JSB_MATH_ROW

// The object property of that name, or null when it holds no object.
JSObject* objectProperty(JSContext* cx, JS::HandleObject parent, const char* name) {
    // Accepts a null parent so that lookups can be chained without a test in between. A primitive
    // value counts as no object and is not wrapped. The result is a bare pointer: the caller has
    // to root it before doing anything that may collect.
    JS::RootedValue value(cx);
    if (!parent || !JS_GetProperty(cx, parent, name, &value)) return nullptr;
    return value.isObject() ? &value.toObject() : nullptr;
}

// The object a row defines on, made when it is one of the namespaces that
// this unit creates; null for a class the core registration did not make.
JSObject* holderOf(JSContext* cx, const Row& row, JS::HandleObject global, JS::HandleObject cc) {
    // Turns a row into a place. For example, a Prototype row with the class "Node" leads from "cc"
    // to its property "Node" and on to that object's "prototype".
    JS::RootedObject holder(cx);
    switch (row.holder) {
    case Holder::Cc: return cc;
    case Holder::Global: return global;
    // The namespace is asked for again by each of its rows, so no row depends on an earlier one
    // having made it.
    case Holder::Math: jsb::ensureNamespaceObject(cx, cc, "math", &holder); return holder;
    case Holder::Console: jsb::ensureNamespaceObject(cx, global, "console", &holder); return holder;
    case Holder::ClassObject: return objectProperty(cx, cc, row.className);
    case Holder::Prototype:
        // When "cc" has no such class the holder becomes null, and the next lookup passes that
        // null on instead of failing on it.
        holder = objectProperty(cx, cc, row.className);
        return objectProperty(cx, holder, "prototype");
    }
    // Not reached for the named holders, which all return above; it gives the function a result
    // for any other value.
    return nullptr;
}

// Roots the holder first, because defining a function allocates and may start a collection that
// moves or frees an unrooted object. A row without a holder is dropped silently, so a misspelt
// class name shows up as a missing function and not as a message.
void defineRow(JSContext* cx, const Row& row, JS::HandleObject global, JS::HandleObject cc) {
    JS::RootedObject holder(cx, holderOf(cx, row, global, cc));
    if (!holder) return;
    // TMXLayer's "getTileFlagsAt" comes twice in the table, first with length 1 and then with 2.
    // Both rows have the same flags and are writable, so the second definition succeeds and
    // scripts see a length of 2.
    if (!JS_DefineFunction(cx, holder, row.name, row.native, row.length, row.flags)) {
        // One failed row does not stop the others: it is logged by name and its exception is dealt
        // with here, because the next row's engine calls must not start with one pending.
        cocos2d::log("cocos2d_specifics_registerAll: ERROR: \"%s\" could not be defined", row.name);
        reportOrClearPendingException(cx);
    }
}

} // namespace

// Makes a separate named function for each lifecycle method. They need their own names, and with
// them their own addresses, since the host tells a script's override from the base by comparing
// functions.
#define JSB_DEFINE_LIFECYCLE_BASE(native, Class, method)                                                          \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                                                      \
        return callNativeLifecycle<Class, &Class::method>(cx, argc, vp);                                            \
    }

// These stand outside the unnamed namespace because the header declares them for other units.
JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterBase, Node, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitBase, Node, onExit)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnEnterTransitionDidFinishBase, Node, onEnterTransitionDidFinish)
JSB_DEFINE_LIFECYCLE_BASE(nodeOnExitTransitionDidStartBase, Node, onExitTransitionDidStart)
JSB_DEFINE_LIFECYCLE_BASE(componentOnEnterBase, Component, onEnter)
JSB_DEFINE_LIFECYCLE_BASE(componentOnExitBase, Component, onExit)

bool js_cocos2dx_CCNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The two-number form takes x and then y: setAnchorPoint(0.5, 0.5) passes Vec2(0.5f, 0.5f).
    return setStructureOrNumbers<cocos2d::Vec2, jsval_to_Point, &Node::setAnchorPoint>(
        cx, argc, vp, "js_cocos2dx_CCNode_setAnchorPoint");
}

// With two numbers the first is the width and the second the height, so setContentSize(100, 50)
// passes Size(100, 50).
bool js_cocos2dx_CCNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setStructureOrNumbers<cocos2d::Size, jsval_to_Size, &Node::setContentSize>(
        cx, argc, vp, "js_cocos2dx_CCNode_setContentSize");
}

bool js_cocos2dx_CCNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    // setPosition is overloaded on the node, so its bare address would be ambiguous as a template
    // argument. The cast picks the overload that takes one Vec2, which also serves the two-number
    // form.
    return setStructureOrNumbers<cocos2d::Vec2, jsval_to_Point, static_cast<void (Node::*)(const cocos2d::Vec2&)>(
                                                                    &Node::setPosition)>(
        cx, argc, vp, "js_cocos2dx_CCNode_setPosition");
}

// Written out instead of using the shared setter template, because a colour has no two-number
// form: exactly one argument is accepted.
bool js_cocos2dx_CCNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* node = thisNativeOf<Node>(args);
    if (!node) {
        JSB_REPORT(cx, "js_cocos2dx_CCNode_setColor", "js_cocos2dx_Node_setColor : Invalid Native Object");
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "js_cocos2dx_Node_setColor : wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    cocos2d::Color3B color;
    // The node is not touched until the conversion has succeeded, so a bad argument leaves the old
    // colour in place.
    if (!jsval_to_Color3B(cx, args[0], &color)) {
        JSB_REPORT(cx, "js_cocos2dx_CCNode_setColor", "js_cocos2dx_Node_setColor : Error processing arguments");
        return false;
    }
    node->setColor(color);
    args.rval().setUndefined();
    return true;
}

// The point is measured from the lower left corner of the node's content. For a node of size 100
// by 50 with the anchor (0.5, 0.5), the point (50, 25) here gives the same result as (0, 0) in the
// anchor-relative variant below.
bool js_cocos2dx_CCNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp) {
    return convertPoint<&Node::convertToWorldSpace>(cx, argc, vp, "js_cocos2dx_CCNode_convertToWorldSpace");
}

// The point is measured from the node's anchor point, so a call without an argument gives the
// world position of the anchor.
bool js_cocos2dx_CCNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp) {
    return convertPoint<&Node::convertToWorldSpaceAR>(cx, argc, vp, "js_cocos2dx_CCNode_convertToWorldSpaceAR");
}

// A matrix of 16 numbers, else an affine transform. An array of another
// length fails with the matrix converter's message.
bool js_cocos2dx_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Tries the two accepted shapes in turn, the matrix first. The matrix converter can refuse a
    // value in two ways, with or without an exception, and the steps below treat them differently.
    constexpr char function[] = "js_cocos2dx_Node_setAdditionalTransform";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* node = thisNativeOf<Node>(args);
    if (!node) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    cocos2d::Mat4 matrix;
    // The count is tested first, so args[0] is not converted for a call without arguments or with
    // too many. Such a call falls through to the error below.
    if (argc == 1 && jsval_to_Mat4(cx, args[0], &matrix)) {
        node->setAdditionalTransform(&matrix);
        args.rval().setUndefined();
        return true;
    }
    // An exception from the matrix attempt ends the call here. Going on would run the second
    // conversion with an exception pending and could hide the first message.
    if (JS_IsExceptionPending(cx)) return false;
    cocos2d::AffineTransform affine;
    // A refusal without an exception leads here, as does a wrong count: with argc 0 the matrix
    // attempt is skipped, nothing is pending, and the first half of this condition is already
    // true.
    if (argc != 1 || !jsval_to_AffineTransform(cx, args[0], &affine)) {
        // The general message is raised when no exception is pending, so a more exact one from the
        // affine converter is kept.
        if (!JS_IsExceptionPending(cx)) jsbRaiseError(cx, "%s : wrong number of arguments", function);
        return false;
    }
    node->setAdditionalTransform(affine);
    args.rval().setUndefined();
    return true;
}

// Null clears the grid; an object stands for the grid tied to it.
bool js_cocos2dx_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr char function[] = "js_cocos2dx_NodeGrid_setGrid";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = thisNativeOf<cocos2d::NodeGrid>(args);
    if (!node) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 1);
        return false;
    }
    // Stays null in three cases that are told apart below: the argument is null, it is not an
    // object, or it is an object whose native is not a grid.
    cocos2d::GridBase* grid = nullptr;
    if (args[0].isObject()) {
        ProxyRecord* record = jsb_find_proxy_by_object(&args[0].toObject());
        // An object tied to no native is refused here with its own message, before the class of
        // the native is considered.
        if (!record || !record->native) {
            JSB_REPORT(cx, function, "Invalid Native Object");
            return false;
        }
        grid = record->ref ? dynamic_cast<cocos2d::GridBase*>(record->ref) : nullptr;
    }
    // Null is the one value that may reach the node without a grid. Undefined, a number or an
    // object tied to some other class ends here, so a mistaken argument cannot clear the grid by
    // accident.
    if (!grid && !args[0].isNull()) {
        JSB_REPORT(cx, function, "%s : Error processing arguments", function);
        return false;
    }
    node->setGrid(grid);
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_CCLayer_init(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callInit<cocos2d::Layer>(cx, argc, vp, "js_cocos2dx_CCLayer_init", "js_cocos2dx_CCLayer_init");
}

// The message prefix differs from the function name used in the report, and both are passed as
// they are.
bool js_cocos2dx_CCScene_init(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callInit<cocos2d::Scene>(cx, argc, vp, "js_cocos2dx_Scene_init", "js_cocos2dx_CCScene_init");
}

// The layers are the arguments tied to natives, in order; others are skipped.
bool js_cocos2dx_CCLayerMultiplex_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The vector retains its layers while it lives, so they cannot be freed during the creation
    // below. It lets go of them when this function returns.
    cocos2d::Vector<cocos2d::Layer*> layers;
    if (!scriptArgsToVector<cocos2d::Layer>(cx, args, &layers)) {
        JSB_REPORT(cx, "js_cocos2dx_CCLayerMultiplex_create", "Error processing arguments");
        return false;
    }
    cocos2d::LayerMultiplex* multiplex = cocos2d::LayerMultiplex::createWithArray(layers);
    ProxyRecord* record = multiplex ? ensureScriptProxy(cx, multiplex) : nullptr;
    // The script receives null when either the multiplex or its script object could not be made.
    // The call itself still succeeds, so the caller has to test for null.
    args.rval().set(record ? JS::ObjectValue(*record->object.get()) : JS::NullValue());
    return true;
}

// Returns a new array on each call. Changing that array in script does not change the batch node's
// own list.
bool js_cocos2dx_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr char function[] = "js_cocos2dx_SpriteBatchNode_getDescendants";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* batch = thisNativeOf<cocos2d::SpriteBatchNode>(args);
    if (!batch) {
        JSB_REPORT(cx, function, "%s : Invalid Native Object", function);
        return false;
    }
    if (argc != 0) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 0);
        return false;
    }
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) {
        args.rval().setNull();
        return true;
    }
    uint32_t index = 0;
    for (cocos2d::Sprite* sprite : batch->getDescendants()) {
        // Rooted, because storing an element may allocate and so start a collection while this
        // value is held nowhere else.
        JS::RootedValue element(cx, nativeToScriptValue(cx, sprite));
        if (!JS_SetElement(cx, array, index++, element)) break;
    }
    args.rval().setObject(*array);
    return true;
}

// The arguments are not read.
bool js_cocos2dx_CCSprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* sprite = thisNativeOf<cocos2d::Sprite>(args);
    if (!sprite) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    // A missing texture is an ordinary answer, false; an exception is raised only when `this` has
    // no sprite behind it.
    args.rval().setBoolean(sprite->getTexture() != nullptr);
    return true;
}

// A script's retain is counted on the pair, which goes when the native dies.
bool js_cocos2dx_retain(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = engineRecordOfThis(cx, args);
    if (!record) return false;
    // The native's reference count and the record's counter go up together, so the counter equals
    // the number of references that the script still owes. Another path that changes one without
    // the other would upset the check in release.
    record->ref->retain();
    ++record->scriptRetains;
    args.rval().setUndefined();
    return true;
}

// A release balances one of the script's own retains. Without one it would
// take a reference that the autorelease pool, a parent or another owner
// holds, and free the native under them: it is refused.
bool js_cocos2dx_release(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = engineRecordOfThis(cx, args);
    if (!record) return false;
    // Tested before anything changes. After two retains, two releases are accepted, taking the
    // counter from 2 to 0, and a third is refused with an exception while the native keeps its
    // references.
    if (record->scriptRetains == 0) {
        JS_ReportErrorUTF8(cx, "release : no retain made by the script is left to balance");
        return false;
    }
    // Has to come before the release: that call may destroy the native and the record with it,
    // after which the counter could no longer be written. For the same reason neither may be used
    // in the lines that follow it.
    --record->scriptRetains;
    record->ref->release(); // the pair goes with the native
    args.rval().setUndefined();
    return true;
}

// Arguments are ignored, although the function is registered with a length of 1. The collection
// goes through the pacer instead of calling the script engine directly.
bool js_cocos2dx_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
    collectionpacer::collectNow(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// Turns the text into a script string and then into two-byte characters, the form that the source
// object takes. The result is an unrooted value, so the caller has to root it before the next call
// that may collect.
JS::Value evaluateInScope(JSContext* cx, JS::HandleObject scope, const char* source) {
    JS::CompileOptions options(cx);
    options.setFileAndLine("(string)", 1);
    JS::RootedValue result(cx);
    // A null source gives a null string, which stops the chain below and ends in undefined without
    // compiling anything.
    JS::RootedString string(cx, source ? JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(source, std::strlen(source)))
                                       : nullptr);
    // Declared before the source text and kept alive to the end: the text borrows these characters
    // without copying them, so they must outlive the evaluation.
    JS::AutoStableStringChars chars(cx);
    JS::SourceText<char16_t> text;
    // Each step needs the result of the one before, and the && stops at the first failure. The
    // flag then carries that failure past both evaluation branches.
    bool ok = string && chars.initTwoByte(cx, string) &&
              text.init(cx, chars.twoByteRange().begin().get(), chars.twoByteRange().length(),
                        JS::SourceOwnership::Borrowed);
    // The global object is always at the end of a scope chain and must not be put on one
    // explicitly, so it takes the plain form of Evaluate.
    if (ok && JS_IsGlobalObject(scope)) {
        ok = JS::Evaluate(cx, options, text, &result);
    } else if (ok) {
        // Another object is placed in front of the global, so names are looked up in it first.
        // With a scope {a: 1}, the source "a + 1" gives 2.
        JS::RootedObjectVector chain(cx);
        ok = chain.append(scope) && JS::Evaluate(cx, chain, options, text, &result);
    }
    if (ok) return result;
    // The exception ends here, so the caller can go on using the context. A script whose own value
    // is undefined cannot be told from one that failed.
    JS_ClearPendingException(cx);
    return JS::UndefinedValue();
}

// Differs from objectProperty in that it converts: a number or a string comes back as its wrapper
// object and not as null.
JSObject* getObjectFromNamespace(JSContext* cx, JS::HandleObject ns, const char* name) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, ns, name, &value)) return nullptr;
    JS::RootedObject object(cx);
    // The conversion succeeds for undefined and null but gives a null object, which is why the
    // second test is needed. A property that does not exist takes this path.
    if (!JS_ValueToObject(cx, value, &object) || !object) {
        JSB_REPORT(cx, "getObjectFromNamespace", "Error processing arguments");
        return nullptr;
    }
    return object;
}

// Has to run after the core registration, since a class missing at this moment loses its rows and
// they are not tried again later.
void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    // The namespace object exists by now, and the rows are taken strictly from first to last, as
    // the replacement of earlier definitions relies on it.
    for (const Row& row : registrationTable) defineRow(cx, row, global, cc);
    // The groups with registration functions of their own follow the table, so they already find
    // its functions and the namespaces it made.
    registerShaderNatives(cx, cc);
    registerLabelNatives(cx);
    registerEventKeyboardClass(cx, cc);
    registerActionCompositionNatives(cx);
    registerCurveActionNatives(cx);
    registerFunctionActionNatives(cx);
}

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Exactly one argument is accepted: console.log("a", 1) raises an exception and does not join
    // its arguments.
    if (argc != 1) {
        jsbRaiseError(cx, "js_console_log : wrong number of arguments");
        return false;
    }
    std::string text;
    if (!jsval_to_string(cx, args[0], &text)) {
        JSB_REPORT(cx, "js_console_log", "js_console_log : Error processing arguments");
        return false;
    }
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands: "50%d" comes out as "50%d".
    cocos2d::log("%s", text.c_str());
    args.rval().setUndefined();
    return true;
}

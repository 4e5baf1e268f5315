// The script class "EventKeyboard", which scripts construct from a key name
// or code (through their own "parseKeyCode"), and "getTouches" and
// "setTouches" of "EventTouch".
#include "cocos2d_specifics.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "BindingShapes.h"
#include "EnumArguments.h"
#include "RootRegistry.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "SpecificsUnit.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "js_manual_conversions.h"

#include "events/EventKeyboard.h"
#include "events/EventTouch.h"

#include <new>

namespace {

using cocos2d::EventKeyboard;
using cocos2d::EventTouch;
using cocos2d::Touch;

// Collecting the script object does not release the event, whose life is governed by its reference
// count.
void js_cocos2dx_EventKeyboard_finalizer(JS::GCContext*, JSObject*) {}

const JSClassOps eventKeyboardClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, js_cocos2dx_EventKeyboard_finalizer, nullptr, nullptr, nullptr};
// Foreground finalization keeps the finalizer on the main thread instead of a helper thread.
const JSClass eventKeyboardClass = {"EventKeyboard", jsbProxiedClassFlags(2) | JSCLASS_FOREGROUND_FINALIZE,
                                    &eventKeyboardClassOps};

jsb::PrototypeSlot js_cocos2dx_EventKeyboard_prototype;

// Finds the event behind this in one of two ways. With computeThis, a primitive is boxed and
// undefined or null becomes the global object; without it, a this that is not an object is looked
// up as undefined. getTouches uses the strict way and setTouches the computing one.
EventTouch* eventOfThis(JSContext* cx, const JS::CallArgs& args, bool computeThis) {
    JS::RootedObject self(cx);
    if (computeThis) {
        if (!args.computeThis(cx, &self)) return nullptr;
    } else if (args.thisv().isObject()) {
        self = &args.thisv().toObject();
    }
    JS::RootedValue value(cx, self ? JS::ObjectValue(*self) : JS::UndefinedValue());
    return nativeOfValue<EventTouch>(value);
}

} // namespace

// Builds an event from (key, pressed). The script's own parseKeyCode turns the key into a code,
// and receives all of the constructor's arguments, not just the first.
bool js_cocos2dx_EventKeyboard_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ScriptingCore* host = ScriptingCore::getInstance();
    JS::RootedValue global(cx, JS::ObjectValue(*host->getGlobal()));
    JS::RootedValue keyName(cx);
    // keyName starts as undefined, and its conversion to a key code below decides whether the
    // constructor goes on.
    host->callOwnerFunction(global, "parseKeyCode", JS::HandleValueArray(args), &keyName);
    EventKeyboard::KeyCode keyCode = EventKeyboard::KeyCode::KEY_NONE;
    // A missing second argument reads as undefined and so means not pressed. Truthiness decides:
    // the string "false" counts as pressed.
    const bool pressed = JS::ToBoolean(args.get(1));
    if (!jsb::jsval_to_enum(cx, keyName, &keyCode)) {
        JSB_REPORT(cx, "js_cocos2dx_EventKeyboard_constructor",
                   "js_cocos2dx_EventKeyboard_constructor : Error processing arguments");
        return false;
    }
    auto* event = new (std::nothrow) EventKeyboard(keyCode, pressed);
    JS::RootedObject object(cx, jsb::newScriptObjectFor(cx, typeNameOf<EventKeyboard>()));
    if (!event || !object) {
        // The event has not been given to the autorelease pool yet, so it can be deleted directly;
        // doing this after autorelease would free it twice. Deleting null, when the allocation was
        // what failed, does nothing.
        delete event;
        args.rval().setNull();
        return true;
    }
    // The pool now owns the first reference, so the event outlives the pool's next drain only if
    // something retains it.
    event->autorelease();
    args.rval().setObject(*object);
    ProxyRecord* record = jsb_add_proxy_pair(event, object);
    // The root is the address of the record's own field, not of the local variable, so the record
    // must stay in place while the root stands.
    addNamedObjectRoot(cx, &record->object, "cocos2d::EventKeyboard");
    return true;
}

// Event's prototype is passed as the parent and is read at this moment, so Event must be
// registered first. The descriptor is static and outlives the call.
void registerEventKeyboardClass(JSContext* cx, JS::HandleObject cc) {
    static const jsb::ClassDescriptor descriptor{&eventKeyboardClass, js_cocos2dx_EventKeyboard_constructor,
                                                 js_cocos2dx_propertyTable, nullptr, nullptr};
    jsb::registerClass(cx, cc, js_cocos2dx_Event_prototype, descriptor, typeNameOf<EventKeyboard>(),
                       js_cocos2dx_EventKeyboard_prototype);
}

bool js_cocos2dx_EventTouch_getTouches(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    EventTouch* event = eventOfThis(cx, args, false);
    if (!event) {
        JSB_REPORT(cx, "js_cocos2dx_EventTouch_getTouches", "js_cocos2dx_EventTouch_getTouches : Invalid Native Object");
        return false;
    }
    if (argc != 0) {
        jsbRaiseError(cx, "js_cocos2dx_EventTouch_getTouches : wrong number of arguments: %d, was expecting %d", argc, 0);
        return false;
    }
    // Taken by value, so the loop keeps its list even if the event's own changes while script
    // objects are made.
    const std::vector<Touch*> touches = event->getTouches();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    for (size_t i = 0; i < touches.size(); ++i) {
        ProxyRecord* record = ensureScriptProxy<Touch>(cx, touches[i]);
        // A touch without a script object becomes undefined instead of being left out, so array
        // positions still match the event's list.
        JS::RootedValue value(cx, record && record->object ? JS::ObjectValue(*record->object) : JS::UndefinedValue());
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), value)) break;
    }
    args.rval().setObject(*array);
    return true;
}

// Replaces the event's touches with those found in a script array. The event is changed after the
// loop, so a failed read leaves its previous touches in place.
bool js_cocos2dx_EventTouch_setTouches(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    EventTouch* event = eventOfThis(cx, args, true);
    if (!event) {
        JSB_REPORT(cx, "js_cocos2dx_EventTouch_setTouches", "js_cocos2dx_EventTouch_setTouches : Invalid Native Object");
        return false;
    }
    if (argc != 1) {
        jsbRaiseError(cx, "js_cocos2dx_EventTouch_setTouches : wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    bool isArray = false;
    JS::RootedObject array(cx, args[0].isObject() ? &args[0].toObject() : nullptr);
    uint32_t length = 0;
    // The null test comes first because the array check needs an object. That check returns
    // whether it could be carried out and puts its answer in isArray, hence both tests.
    if (!array || !JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, &length)) {
        JSB_REPORT(cx, "js_cocos2dx_EventTouch_setTouches",
                   "js_cocos2dx_EventTouch_setTouches : Error processing arguments: an array of touches");
        return false;
    }
    std::vector<Touch*> touches;
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue element(cx);
        // A getter that throws ends the call, and its own exception goes on to the script.
        if (!JS_GetElement(cx, array, i, &element)) return false;
        // Elements that yield no touch are dropped and the rest close up: if the second of three
        // yields none, the third lands at index 1.
        if (Touch* touch = nativeOfValue<Touch>(element)) touches.push_back(touch);
    }
    event->setTouches(touches);
    args.rval().setUndefined();
    return true;
}

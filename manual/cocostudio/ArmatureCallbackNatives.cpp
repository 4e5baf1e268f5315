/*
 * Connects script functions to armature events and to asynchronous loading. Each native finds its
 * engine object from the call's this value, wraps the function and its this value in a
 * JSArmatureWrapper and gives the engine a callback onto that wrapper. The two event setters share
 * setAnimationCallback and differ in the key and in the engine setter that hand calls. Their bound
 * callbacks hold a bare pointer to the wrapper, so its life depends on the dictionary kept as the
 * animation's user object.
 */
#include "ArmatureCallbackNatives.h"

#include "BindingReport.h"
#include "JSArmatureWrapper.h"
#include "ProxyTables.h"
#include "StudioManualUnit.h"
#include "base/LegacyDictionary.h"
#include "js_manual_conversions.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"

#include <functional>

using cocostudio::ArmatureAnimation;
using cocostudio::ArmatureDataManager;

namespace {

// The native of the call's this object as a T, or null after the log pair
// and "Invalid Native Object".
template <class T>
T* armatureCallbackThis(JSContext* cx, const JS::CallArgs& args, const char* function) {
    JS::RootedObject thisObject(cx);
    if (!args.computeThis(cx, &thisObject)) return nullptr;
    ProxyRecord* record = jsb_find_proxy_by_object(thisObject);
    // The cast is checked at run time, so a this object of another class gives null and not a
    // pointer of the wrong type.
    T* native = record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    if (!native) JSB_REPORT(cx, function, "Invalid Native Object");
    return native;
}

// A new holder of the function and this value, autoreleased.
JSArmatureWrapper* newArmatureHolder(JS::HandleValue function, JS::HandleValue thisValue) {
    auto* holder = new JSArmatureWrapper();
    // The pool drops its reference later, so a holder needed past this call must be retained
    // elsewhere; keepOnAnimation does that through the dictionary.
    holder->autorelease();
    holder->setCallbackFunc(function);
    holder->setCallbackThis(thisValue);
    return holder;
}

// Stores the holder in the animation's user-object dictionary under the
// key, replacing (and releasing) the one stored there before.
void keepOnAnimation(ArmatureAnimation* animation, JSArmatureWrapper* holder, const char* key) {
    // The first callback set finds no dictionary and makes one; a user object of another type is
    // replaced by it.
    auto* dictionary = dynamic_cast<cocos2d::__Dictionary*>(animation->getUserObject());
    if (!dictionary) {
        dictionary = cocos2d::__Dictionary::create();
        animation->setUserObject(dictionary);
    }
    dictionary->setObject(holder, key);
}

// The frame-event and movement-event setters: null clears the engine's
// callback; a function (with an optional this object) is held under the key.
template <class Hand>
bool setAnimationCallback(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, const char* key,
                          Hand hand) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ArmatureAnimation* animation = armatureCallbackThis<ArmatureAnimation>(cx, args, function);
    if (!animation) return false;
    if (argc == 0) return (jsbRaiseError(cx, "Invalid number of arguments"), false);
    // Null is looked at before the upper limit on arguments, so a null followed by more values
    // still clears. Undefined does not clear: it goes on and gets a holder.
    if (args[0].isNull()) {
        hand(animation, nullptr);
        args.rval().setUndefined();
        return true;
    }
    if (argc > 2) return (jsbRaiseError(cx, "Invalid number of arguments"), false);
    JS::RootedValue thisValue(cx, argc == 2 ? args[1] : JS::NullValue());
    JSArmatureWrapper* holder = newArmatureHolder(args[0], thisValue);
    // Each event has a key of its own, so a frame callback and a movement callback can be held at
    // the same time.
    keepOnAnimation(animation, holder, key);
    hand(animation, holder);
    args.rval().setUndefined();
    return true;
}

} // namespace

bool js_cocos2dx_ArmatureAnimation_setFrameEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setAnimationCallback(cx, argc, vp, "js_cocos2dx_ArmatureAnimation_setFrameEventCallFunc", "frameEvent",
                                [](ArmatureAnimation* animation, JSArmatureWrapper* holder) {
                                    using namespace std::placeholders;
                                    // An empty std::function removes the callback. It also gives
                                    // both arms a common type, to which the bind result converts.
                                    animation->setFrameEventCallFunc(
                                        holder ? std::bind(&JSArmatureWrapper::onFrameEvent, holder, _1, _2, _3, _4)
                                               : ArmatureAnimation::FrameEventCallback());
                                });
}

bool js_cocos2dx_ArmatureAnimation_setMovementEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setAnimationCallback(cx, argc, vp, "js_cocos2dx_ArmatureAnimation_setMovementEventCallFunc", "moveEvent",
                                [](ArmatureAnimation* animation, JSArmatureWrapper* holder) {
                                    using namespace std::placeholders;
                                    animation->setMovementEventCallFunc(
                                        holder ? std::bind(&JSArmatureWrapper::onMovementEvent, holder, _1, _2, _3)
                                               : ArmatureAnimation::MovementEventCallback());
                                });
}

bool jsb_Animation_addArmatureFileInfoAsyncCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* manager =
        armatureCallbackThis<ArmatureDataManager>(cx, args, "jsb_Animation_addArmatureFileInfoAsyncCallFunc");
    if (!manager) return false;
    if (argc != 3 && argc != 5) return (jsbRaiseError(cx, "Invalid number of arguments"), false);
    // The paths are taken as they convert: a value that is no text is "".
    std::string paths[3];
    // With 3 arguments there is 1 path, args[1] is the function and args[2] its this value; with 5
    // there are 3 paths, the function is args[3] and the this value args[4].
    const unsigned pathCount = argc - 2;
    for (unsigned i = 0; i < pathCount; ++i) {
        // The native goes on and returns true, which it must not do with an exception still
        // pending.
        if (!jsval_to_string(cx, args[i], &paths[i])) JS_ClearPendingException(cx);
    }
    JSArmatureWrapper* holder = newArmatureHolder(args[argc - 2], args[argc - 1]);
    const auto progress = static_cast<cocos2d::SEL_SCHEDULE>(&JSArmatureWrapper::onAsyncLoadProgress);
    if (argc == 3) {
        manager->addArmatureFileInfoAsync(paths[0], holder, progress);
    } else {
        manager->addArmatureFileInfoAsync(paths[0], paths[1], paths[2], holder, progress);
    }
    args.rval().setUndefined();
    return true;
}

/*
 * Carries armature and loader callbacks from the engine into script functions. The public methods
 * differ in the arguments they build: they pass a filling lambda to a shared template, which
 * enters the realm of the host's global, runs the lambda on a rooted array and then calls the
 * script function. The function's result is dropped, and a script exception stops at the host's
 * report.
 */
#include "JSArmatureWrapper.h"

#include "BindingResults.h"
#include "ScriptingCore.h"
#include "base/RefPtr.h"
#include "studio/armature/Armature.h"
#include "studio/armature/Bone.h"

template <size_t N, class Fill>
void JSArmatureWrapper::enterAndCall(Fill fill) {
    if (isStale()) return;
    // The function may replace this holder on its animation.
    cocos2d::RefPtr<JSArmatureWrapper> self(this);
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<N> arguments(cx);
    // Filling creates strings and objects, so it runs inside the realm; the rooted array keeps
    // earlier ones alive while later ones are allocated.
    fill(cx, arguments);
    JS::RootedValue function(cx, getCallbackFunc());
    if (function.isUndefined()) return;
    JS::RootedValue thisValue(cx, getCallbackThis());
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue result(cx);
    // A failure with no pending exception, such as a terminated script, leaves nothing to report.
    if (!JS_CallFunctionValue(cx, thisObject, function, arguments, &result) && JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}

void JSArmatureWrapper::onFrameEvent(cocostudio::Bone* bone, const std::string& name, int originFrame,
                                     int currentFrame) {
    // The bone's object is made before the function is looked at.
    enterAndCall<4>([&](JSContext* cx, JS::RootedValueArray<4>& arguments) {
        arguments[0].set(bone ? jsb::resultValue(cx, bone) : JS::NullValue());
        arguments[1].set(jsval_from_string(cx, name));
        arguments[2].setInt32(originFrame);
        arguments[3].setInt32(currentFrame);
    });
}

void JSArmatureWrapper::onMovementEvent(cocostudio::Armature* armature, cocostudio::MovementEventType type,
                                        const std::string& movementId) {
    enterAndCall<3>([&](JSContext* cx, JS::RootedValueArray<3>& arguments) {
        arguments[0].set(armature ? jsb::resultValue(cx, armature) : JS::NullValue());
        arguments[1].setInt32(static_cast<int32_t>(type));
        arguments[2].set(jsval_from_string(cx, movementId));
    });
}

void JSArmatureWrapper::onAsyncLoadProgress(float percent) {
    enterAndCall<1>([&](JSContext*, JS::RootedValueArray<1>& arguments) {
        // A NaN is brought to one bit pattern, since others could be misread as a tagged value.
        arguments[0].set(JS::CanonicalizedDoubleValue(static_cast<double>(percent)));
    });
}

#pragma once

#include "ScriptObjectHolder.h"
#include "base/Ref.h"
#include "extension/Control.h"

#include <cstdint>

// A script target of a control: a function called with the target as this
// and (sender, event) when the control sends one of its events. Kept in the
// control's user array; unregisters itself from the control when it goes
// while the control lives.
class JSB_ControlButtonTarget : public cocos2d::Ref {
public:
    JSB_ControlButtonTarget(cocos2d::extension::Control* control, cocos2d::extension::Control::EventType events);
    ~JSB_ControlButtonTarget() override;

    void setScript(JSContext* cx, JSObject* target, JSObject* function);
    void onEvent(cocos2d::Ref* sender, cocos2d::extension::Control::EventType event);

    // The target registered on that control with that target object,
    // function and events, or null.
    static JSB_ControlButtonTarget* find(const cocos2d::extension::Control* control, JSObject* target,
                                         JSObject* function, cocos2d::extension::Control::EventType events);
    // Forgets it as a registration (it stays in the control's array).
    void unregister();

private:
    cocos2d::NodeLink control_;
    cocos2d::extension::Control::EventType events_;
    ScriptObjectHolder target_{"JSB_ControlButtonTarget, target"};
    JS::Heap<JSObject*> function_;
    // Its place among the registrations: the control and the target's stable
    // hash together, what tells one registration from another (many share
    // a handler, and many a target).
    uint32_t key_ = 0;
    bool registered_ = false;
    ScriptContextStamp stamp_;
};

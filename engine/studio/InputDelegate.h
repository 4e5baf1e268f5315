/*
 * Holds a component's input settings as plain values, each read back as last set. The settings are
 * independent: choosing a touch mode or priority does not switch touches on.
 */
#pragma once

#include "studio/StudioEnumerations.h"

namespace cocostudio {

// The switches of a scene-editor component for touches, the keypad and the
// accelerometer. Only kept: nothing listens to them yet.
class InputDelegate {
public:
    virtual ~InputDelegate() = default;

    // The fields are private, so an override of a setter has to call the one here, or the getter
    // goes on giving the old value.
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    virtual bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    virtual bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    virtual TouchDispatchMode getTouchMode() const { return touchMode_; }
    virtual void setTouchMode(TouchDispatchMode mode) { touchMode_ = mode; }
    virtual int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }

private:
    // Until set, all three inputs are off.
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchDispatchMode touchMode_ = TouchDispatchMode::ALL_AT_ONCE;
    int touchPriority_ = 0;
};

} // namespace cocostudio

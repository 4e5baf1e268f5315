// "ControlStepper": a stepper of double-precision values.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "extension/ControlStepper.h"

using cocos2d::extension::ControlStepper;
using namespace jsb;

#define JSB_EXTENSION_STEPPER_METHOD(member, F) JSB_EXTENSION_METHOD(ControlStepper, member, F)

// setValue reports the change, while setValueWithSendingEvent takes a second argument that says
// whether to send the event, so a script can pass false to change the value silently. The limits,
// the step and wrapping have setters but no getters in this list; isContinuous is the reverse, a
// getter with no setter. startAutorepeat keeps stepping until stopAutorepeat ends it, so the two
// calls belong together.
#define JSB_EXTENSION_STEPPER_FUNCTIONS(F)                          \
    JSB_EXTENSION_STEPPER_METHOD(getMinusSprite, F)                 \
    JSB_EXTENSION_STEPPER_METHOD(setValue, F)                       \
    JSB_EXTENSION_STEPPER_METHOD(setStepValue, F)                   \
    JSB_EXTENSION_STEPPER_METHOD(initWithMinusSpriteAndPlusSprite, F) \
    JSB_EXTENSION_STEPPER_METHOD(setValueWithSendingEvent, F)       \
    JSB_EXTENSION_STEPPER_METHOD(setMaximumValue, F)                \
    JSB_EXTENSION_STEPPER_METHOD(getMinusLabel, F)                  \
    JSB_EXTENSION_STEPPER_METHOD(getPlusLabel, F)                   \
    JSB_EXTENSION_STEPPER_METHOD(setWraps, F)                       \
    JSB_EXTENSION_STEPPER_METHOD(setMinusLabel, F)                  \
    JSB_EXTENSION_STEPPER_METHOD(startAutorepeat, F)                \
    JSB_EXTENSION_STEPPER_METHOD(updateLayoutUsingTouchLocation, F) \
    JSB_EXTENSION_STEPPER_METHOD(isContinuous, F)                   \
    JSB_EXTENSION_STEPPER_METHOD(stopAutorepeat, F)                 \
    JSB_EXTENSION_STEPPER_METHOD(setMinimumValue, F)                \
    JSB_EXTENSION_STEPPER_METHOD(setPlusLabel, F)                   \
    JSB_EXTENSION_STEPPER_METHOD(getValue, F)                       \
    JSB_EXTENSION_STEPPER_METHOD(getPlusSprite, F)                  \
    JSB_EXTENSION_STEPPER_METHOD(setPlusSprite, F)                  \
    JSB_EXTENSION_STEPPER_METHOD(setMinusSprite, F)                 \
    JSB_EXTENSION_CTOR(ControlStepper, F)

// The minus sprite comes first and the plus sprite second, as in initWithMinusSpriteAndPlusSprite;
// both are Sprite*, so swapped arguments pass unnoticed.
#define JSB_EXTENSION_STEPPER_STATICS(F) \
    F("create", js_cocos2dx_extension_ControlStepper_create, (Static<&ControlStepper::create>))

// Enabling, highlighting and event sending come from Control's prototype, which has to exist
// before this class is registered.
JSB_EXTENSION_CLASS(ControlStepper, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_STEPPER_FUNCTIONS,
                    JSB_EXTENSION_STEPPER_STATICS)

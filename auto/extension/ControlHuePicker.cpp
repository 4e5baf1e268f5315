// "ControlHuePicker": the hue bar of the colour picker.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Sprite.h"
#include "extension/ControlHuePicker.h"

using cocos2d::extension::ControlHuePicker;
using namespace jsb;

#define JSB_EXTENSION_HUE_METHOD(member, F) JSB_EXTENSION_METHOD(ControlHuePicker, member, F)

// Hue is held in two scales that move together: setHue takes degrees and setHuePercentage a
// fraction of the full 360, so a hue of 90 reads back as 0.25.
#define JSB_EXTENSION_HUE_FUNCTIONS(F)             \
    JSB_EXTENSION_HUE_METHOD(initWithTargetAndPos, F) \
    JSB_EXTENSION_HUE_METHOD(setHue, F)            \
    JSB_EXTENSION_HUE_METHOD(getStartPos, F)       \
    JSB_EXTENSION_HUE_METHOD(getHue, F)            \
    JSB_EXTENSION_HUE_METHOD(getSlider, F)         \
    JSB_EXTENSION_HUE_METHOD(setBackground, F)     \
    JSB_EXTENSION_HUE_METHOD(setHuePercentage, F)  \
    JSB_EXTENSION_HUE_METHOD(getBackground, F)     \
    JSB_EXTENSION_HUE_METHOD(getHuePercentage, F)  \
    JSB_EXTENSION_HUE_METHOD(setSlider, F)

// The address carries no signature, so ControlHuePicker must keep a single native create.
#define JSB_EXTENSION_HUE_STATICS(F) \
    F("create", js_cocos2dx_extension_ControlHuePicker_create, (Static<&ControlHuePicker::create>))

// Control's prototype is named as the parent, so Control has to be registered before the hue bar.
JSB_EXTENSION_CLASS(ControlHuePicker, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_HUE_FUNCTIONS,
                    JSB_EXTENSION_HUE_STATICS)

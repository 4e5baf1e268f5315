// "ControlColourPicker": a hue bar and a saturation-brightness square.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Sprite.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlHuePicker.h"
#include "extension/ControlSaturationBrightnessPicker.h"

using cocos2d::extension::ControlColourPicker;
using namespace jsb;

#define JSB_EXTENSION_COLOUR_METHOD(member, F) JSB_EXTENSION_METHOD(ControlColourPicker, member, F)

// The lower-case c in getcolourPicker and setcolourPicker is the native spelling; the entry has to
// match it, or the member is not found and the build stops.
#define JSB_EXTENSION_COLOUR_FUNCTIONS(F)               \
    JSB_EXTENSION_COLOUR_METHOD(hueSliderValueChanged, F) \
    JSB_EXTENSION_COLOUR_METHOD(getHuePicker, F)          \
    JSB_EXTENSION_COLOUR_METHOD(getcolourPicker, F)       \
    JSB_EXTENSION_COLOUR_METHOD(setBackground, F)         \
    JSB_EXTENSION_COLOUR_METHOD(setcolourPicker, F)       \
    JSB_EXTENSION_COLOUR_METHOD(colourSliderValueChanged, F) \
    JSB_EXTENSION_COLOUR_METHOD(setHuePicker, F)          \
    JSB_EXTENSION_COLOUR_METHOD(getBackground, F)         \
    JSB_EXTENSION_CTOR(ControlColourPicker, F)

// The parentheses keep the implementation one macro argument, whatever commas it may come to hold.
#define JSB_EXTENSION_COLOUR_STATICS(F) \
    F("create", js_cocos2dx_extension_ControlColourPicker_create, (Static<&ControlColourPicker::create>))

// The parent is Control, not the hue bar or the square: those are separate controls, reached
// through getHuePicker and getcolourPicker.
JSB_EXTENSION_CLASS(ControlColourPicker, js_cocos2dx_extension_Control_prototype, JSB_EXTENSION_COLOUR_FUNCTIONS,
                    JSB_EXTENSION_COLOUR_STATICS)

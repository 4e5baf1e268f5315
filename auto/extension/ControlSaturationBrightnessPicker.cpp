// "ControlSaturationBrightnessPicker": the square of the colour picker.
#include "auto/extension/ExtensionClasses.h"

#include "2d/Sprite.h"
#include "extension/ControlSaturationBrightnessPicker.h"

using cocos2d::extension::ControlSaturationBrightnessPicker;
using namespace jsb;

#define JSB_EXTENSION_SQUARE_METHOD(member, F) JSB_EXTENSION_METHOD(ControlSaturationBrightnessPicker, member, F)

// Saturation and brightness have getters but no setters in this list, so scripts can read the
// picked values and not assign them here; the hue bar, by contrast, lists setHue.
#define JSB_EXTENSION_SQUARE_FUNCTIONS(F)            \
    JSB_EXTENSION_SQUARE_METHOD(getShadow, F)        \
    JSB_EXTENSION_SQUARE_METHOD(initWithTargetAndPos, F) \
    JSB_EXTENSION_SQUARE_METHOD(getStartPos, F)      \
    JSB_EXTENSION_SQUARE_METHOD(getOverlay, F)       \
    JSB_EXTENSION_SQUARE_METHOD(getSlider, F)        \
    JSB_EXTENSION_SQUARE_METHOD(getBackground, F)    \
    JSB_EXTENSION_SQUARE_METHOD(getSaturation, F)    \
    JSB_EXTENSION_SQUARE_METHOD(getBrightness, F)

// The implementation stands on its own line and in parentheses, still as the third argument of F
// after script name and native function name.
#define JSB_EXTENSION_SQUARE_STATICS(F)                                         \
    F("create", js_cocos2dx_extension_ControlSaturationBrightnessPicker_create, \
      (Static<&ControlSaturationBrightnessPicker::create>))

// Both list macros go in unexpanded, and Control's prototype has to exist first.
JSB_EXTENSION_CLASS(ControlSaturationBrightnessPicker, js_cocos2dx_extension_Control_prototype,
                    JSB_EXTENSION_SQUARE_FUNCTIONS, JSB_EXTENSION_SQUARE_STATICS)

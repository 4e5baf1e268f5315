// "Control": the touch-enabled base of the controls, with its state and events.
#include "auto/extension/ExtensionClasses.h"

#include "extension/Control.h"

using cocos2d::extension::Control;
using namespace jsb;

// Fixes the class, so an entry below names only the member and hands F through.
#define JSB_EXTENSION_CONTROL_METHOD(member, F) JSB_EXTENSION_METHOD(Control, member, F)

// Each line but the last needs its backslash, and a // comment inside would swallow the entries
// after it.
#define JSB_EXTENSION_CONTROL_FUNCTIONS(F)                 \
    JSB_EXTENSION_CONTROL_METHOD(setEnabled, F)            \
    JSB_EXTENSION_CONTROL_METHOD(getState, F)              \
    JSB_EXTENSION_CONTROL_METHOD(sendActionsForControlEvents, F) \
    JSB_EXTENSION_CONTROL_METHOD(setSelected, F)           \
    JSB_EXTENSION_CONTROL_METHOD(isEnabled, F)             \
    JSB_EXTENSION_CONTROL_METHOD(needsLayout, F)           \
    JSB_EXTENSION_CONTROL_METHOD(hasVisibleParents, F)     \
    JSB_EXTENSION_CONTROL_METHOD(isSelected, F)            \
    JSB_EXTENSION_CONTROL_METHOD(isTouchInside, F)         \
    JSB_EXTENSION_CONTROL_METHOD(setHighlighted, F)        \
    JSB_EXTENSION_CONTROL_METHOD(getTouchLocation, F)      \
    JSB_EXTENSION_CONTROL_METHOD(isHighlighted, F)

// Taking &Control::create without a signature works while the native class has one create; an
// overload would need the Candidate form.
#define JSB_EXTENSION_CONTROL_STATICS(F) F("create", js_cocos2dx_extension_Control_create, (Static<&Control::create>))

// Layer's prototype is the parent, so it must exist before Control is registered; Control's own is
// in turn the parent of the button, pickers, slider, stepper, switch and dial.
JSB_EXTENSION_CLASS(Control, js_cocos2dx_Layer_prototype, JSB_EXTENSION_CONTROL_FUNCTIONS,
                    JSB_EXTENSION_CONTROL_STATICS)

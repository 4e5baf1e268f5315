// "DecorativeDisplay": one display of a bone.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::DecorativeDisplay;
using namespace jsb;

// Builds the whole entry from the member's name, so it fits functions that scripts call by their
// engine name and that have one signature.
#define JSB_DECORATIVEDISPLAY_METHOD(member, F)                                                                   \
    F(#member, js_cocos2dx_studio_DecorativeDisplay_##member, (Method<&DecorativeDisplay::member>))

// A display has three parts with a getter and a setter each: the node that is shown, the data that
// describes it and the detector for its contours. Setting one goes through its own function, so a
// script that swaps the node has to see to the data and detector itself.
#define JSB_DECORATIVEDISPLAY_FUNCTIONS(F)                                                                        \
    JSB_DECORATIVEDISPLAY_METHOD(getColliderDetector, F)                                                          \
    JSB_DECORATIVEDISPLAY_METHOD(getDisplay, F)                                                                   \
    JSB_DECORATIVEDISPLAY_METHOD(getDisplayData, F)                                                               \
    JSB_DECORATIVEDISPLAY_METHOD(init, F)                                                                         \
    JSB_DECORATIVEDISPLAY_METHOD(setColliderDetector, F)                                                          \
    JSB_DECORATIVEDISPLAY_METHOD(setDisplay, F)                                                                   \
    JSB_DECORATIVEDISPLAY_METHOD(setDisplayData, F)
#define JSB_DECORATIVEDISPLAY_STATICS(F) JSB_STUDIO_CREATE(DecorativeDisplay, DecorativeDisplay, F)

// DecorativeDisplay has no parent in scripts: it holds a node but is not one, so Node functions
// are called on the result of getDisplay.
JSB_STUDIO_REFUSING_CLASS(DecorativeDisplay, "DecorativeDisplay", jsb::noParent, JSB_DECORATIVEDISPLAY_FUNCTIONS,
                          JSB_DECORATIVEDISPLAY_STATICS)

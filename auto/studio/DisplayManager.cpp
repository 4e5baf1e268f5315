// "DisplayManager": a bone's list of displays and the one it shows.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::DisplayManager;
using namespace jsb;

// Lets scripts build and drive a cocostudio display manager: two tables pair script names with
// wrapper names and call adapters, and the class macro at the end turns them into one script
// class. A plain row grows from one member name, both quoted and pasted, so changeDisplayWithIndex
// yields "changeDisplayWithIndex", js_cocos2dx_studio_DisplayManager_changeDisplayWithIndex and
// Method over &DisplayManager::changeDisplayWithIndex. This form needs a member with a single
// overload; the overloaded ones spell out their signatures instead.
#define JSB_DISPLAYMANAGER_METHOD(member, F)                                                                      \
    F(#member, js_cocos2dx_studio_DisplayManager_##member, (Method<&DisplayManager::member>))
// Names one overload by its full type, for rows where the member's address alone would be
// ambiguous. A const member needs const in the signature too, as containPoint shows, or no member
// matches.
#define JSB_DISPLAYMANAGER_SIGNATURE(member, ...) Candidate<JSB_MEMBER(DisplayManager, member, __VA_ARGS__)>

// The two addDisplay candidates both take two arguments, so only the type of the first, a node or
// display data, tells them apart. The containPoint candidates already differ in count: two floats
// or one Vec2. Each adapter stands in parentheses because the preprocessor would otherwise split
// its template arguments at the comma and hand F too many arguments.
#define JSB_DISPLAYMANAGER_FUNCTIONS(F)                                                                           \
    F("addDisplay", js_cocos2dx_studio_DisplayManager_addDisplay,                                                 \
      (Overloaded<JSB_DISPLAYMANAGER_SIGNATURE(addDisplay, void(cocos2d::Node*, int)),                             \
                  JSB_DISPLAYMANAGER_SIGNATURE(addDisplay, void(cocostudio::DisplayData*, int))>))                \
    JSB_DISPLAYMANAGER_METHOD(changeDisplayWithIndex, F)                                                          \
    JSB_DISPLAYMANAGER_METHOD(changeDisplayWithName, F)                                                           \
    F("containPoint", js_cocos2dx_studio_DisplayManager_containPoint,                                             \
      (Overloaded<JSB_DISPLAYMANAGER_SIGNATURE(containPoint, bool(float, float) const),                            \
                  JSB_DISPLAYMANAGER_SIGNATURE(containPoint, bool(const cocos2d::Vec2&) const)>))                 \
    JSB_DISPLAYMANAGER_METHOD(getAnchorPoint, F)                                                                  \
    JSB_DISPLAYMANAGER_METHOD(getAnchorPointInPoints, F)                                                          \
    JSB_DISPLAYMANAGER_METHOD(getBoundingBox, F)                                                                  \
    JSB_DISPLAYMANAGER_METHOD(getContentSize, F)                                                                  \
    JSB_DISPLAYMANAGER_METHOD(getCurrentDecorativeDisplay, F)                                                     \
    JSB_DISPLAYMANAGER_METHOD(getCurrentDisplayIndex, F)                                                          \
    JSB_DISPLAYMANAGER_METHOD(getDecorativeDisplayByIndex, F)                                                     \
    JSB_DISPLAYMANAGER_METHOD(getDecorativeDisplayList, F)                                                        \
    JSB_DISPLAYMANAGER_METHOD(getDisplayRenderNode, F)                                                            \
    JSB_DISPLAYMANAGER_METHOD(getDisplayRenderNodeType, F)                                                        \
    JSB_DISPLAYMANAGER_METHOD(init, F)                                                                            \
    JSB_DISPLAYMANAGER_METHOD(initDisplayList, F)                                                                 \
    JSB_DISPLAYMANAGER_METHOD(isForceChangeDisplay, F)                                                            \
    JSB_DISPLAYMANAGER_METHOD(isVisible, F)                                                                       \
    JSB_DISPLAYMANAGER_METHOD(removeDisplay, F)                                                                   \
    JSB_DISPLAYMANAGER_METHOD(setCurrentDecorativeDisplay, F)                                                     \
    JSB_DISPLAYMANAGER_METHOD(setForceChangeDisplay, F)                                                           \
    JSB_DISPLAYMANAGER_METHOD(setVisible, F)
#define JSB_DISPLAYMANAGER_STATICS(F)                                                                             \
    F("create", js_cocos2dx_studio_DisplayManager_create, (Static<&DisplayManager::create>))

// Both tables are expanded here, so they must be defined above. With noParent the class takes no
// functions from another bound class.
JSB_STUDIO_COCOSTUDIO_CLASS(DisplayManager, jsb::noParent, JSB_DISPLAYMANAGER_FUNCTIONS, JSB_DISPLAYMANAGER_STATICS)

// "Animate": shows an animation's frames on a sprite.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "2d/Animation.h"
#include "actions/Animate.h"

namespace {

using cocos2d::Animate;
using namespace jsb;

} // namespace

// "getAnimation" reports a wrong count as an overloaded function does.
#define JSB_ANIMATE_FUNCTIONS(F)                                                                                   \
    F("getAnimation", js_cocos2dx_Animate_getAnimation, (Overloaded<Candidate<&Animate::getAnimation>>))           \
    F("initWithAnimation", js_cocos2dx_Animate_initWithAnimation, (Method<&Animate::initWithAnimation>))           \
    F("setAnimation", js_cocos2dx_Animate_setAnimation, (Method<&Animate::setAnimation>))
#define JSB_ANIMATE_STATICS(F) JSB_ACTION_CREATE(Animate, F)

JSB_CONSTRUCTED_ACTION(Animate, "Animate", ActionInterval, JSB_ANIMATE_FUNCTIONS, JSB_ANIMATE_STATICS)

// "Touch": a finger on the view, its points in view and scene coordinates.
#include "auto/cocos2dx/CoreUnit.h"

#include "events/Touch.h"

namespace {

// Publishes one touch to scripts: where it started, where it was and where it is now, with an ID
// to follow a finger from event to event. Positions come in two families, names ending in InView
// for view coordinates and the plain names for scene coordinates, and the two must not be mixed in
// one calculation. setTouchInfo is the row that writes; the others read.
constexpr char js_cocos2dx_Touch_rootName[] = "cocos2d::Touch";

using cocos2d::Touch;
using namespace jsb;

} // namespace

// getDelta has no InView counterpart, so a movement in view coordinates is worked out from
// getLocationInView and getPreviousLocationInView.
#define JSB_TOUCH_FUNCTIONS(F)                                                                                      \
    F("getPreviousLocationInView", js_cocos2dx_Touch_getPreviousLocationInView,                                     \
      (Method<&Touch::getPreviousLocationInView>))                                                                  \
    F("getLocation", js_cocos2dx_Touch_getLocation, (Method<&Touch::getLocation>))                                  \
    F("getDelta", js_cocos2dx_Touch_getDelta, (Method<&Touch::getDelta>))                                           \
    F("getStartLocationInView", js_cocos2dx_Touch_getStartLocationInView, (Method<&Touch::getStartLocationInView>)) \
    F("getStartLocation", js_cocos2dx_Touch_getStartLocation, (Method<&Touch::getStartLocation>))                   \
    F("getID", js_cocos2dx_Touch_getID, (Method<&Touch::getID>))                                                    \
    F("setTouchInfo", js_cocos2dx_Touch_setTouchInfo, (Method<&Touch::setTouchInfo>))                               \
    F("getLocationInView", js_cocos2dx_Touch_getLocationInView, (Method<&Touch::getLocationInView>))                \
    F("getPreviousLocation", js_cocos2dx_Touch_getPreviousLocation, (Method<&Touch::getPreviousLocation>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Touch, Touch)
JSB_DEFINE_CLASS(js_cocos2dx, Touch, "Touch", Touch, "cocos2d::Touch", jsb::noParent, js_cocos2dx_Touch_constructor,
                 JSB_TOUCH_FUNCTIONS, JSB_NO_FUNCTIONS)

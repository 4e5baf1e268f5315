// "ActionTimelineData": the action tag of a node, kept as its user object.
#include "auto/studio/StudioClasses.h"

#include "studio/ActionTimelineData.h"

using cocostudio::timeline::ActionTimelineData;
using namespace jsb;

// Publishes the small object that holds an action tag, with its getter, setter and init, plus a
// static create. With just three rows there is no helper macro, so the script name, native
// function and member are typed separately and have to be kept in step by hand.
#define JSB_STUDIO_ACTIONTIMELINEDATA_FUNCTIONS(F)                                                                \
    F("setActionTag", js_cocos2dx_studio_ActionTimelineData_setActionTag, (Method<&ActionTimelineData::setActionTag>)) \
    F("init", js_cocos2dx_studio_ActionTimelineData_init, (Method<&ActionTimelineData::init>))                   \
    F("getActionTag", js_cocos2dx_studio_ActionTimelineData_getActionTag, (Method<&ActionTimelineData::getActionTag>))
#define JSB_STUDIO_ACTIONTIMELINEDATA_STATICS(F) JSB_STUDIO_CREATE(ActionTimelineData, ActionTimelineData, F)

JSB_STUDIO_TIMELINE_CLASS(ActionTimelineData, jsb::noParent, JSB_STUDIO_ACTIONTIMELINEDATA_FUNCTIONS,
                          JSB_STUDIO_ACTIONTIMELINEDATA_STATICS)

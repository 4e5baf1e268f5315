// "TMXObjectGroup": a named group of a map's objects.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TMXObjectGroup.h"

namespace {

// No row in the list refers to this name, since there is no "ctor" row. Its prefix and class part
// match the arguments of JSB_DEFINE_CONSTRUCTOR below, so rename them together.
constexpr char js_cocos2dx_TMXObjectGroup_rootName[] = "cocos2d::TMXObjectGroup";

using cocos2d::TMXObjectGroup;
using namespace jsb;

} // namespace

// getObject searches by name and gives the first match, so of two objects sharing a name the
// second is reachable only through getObjects. A name that is not found yields an empty value and
// not an error, and getProperty does the same for a missing key.
#define JSB_TMX_OBJECT_GROUP_FUNCTIONS(F)                                                                           \
    F("setPositionOffset", js_cocos2dx_TMXObjectGroup_setPositionOffset,                                            \
      (Method<&TMXObjectGroup::setPositionOffset>))                                                                 \
    F("getProperty", js_cocos2dx_TMXObjectGroup_getProperty, (Method<&TMXObjectGroup::getProperty>))                \
    F("getPositionOffset", js_cocos2dx_TMXObjectGroup_getPositionOffset,                                            \
      (Method<&TMXObjectGroup::getPositionOffset>))                                                                 \
    F("getObject", js_cocos2dx_TMXObjectGroup_getObject, (Method<&TMXObjectGroup::getObject>))                      \
    F("getObjects", js_cocos2dx_TMXObjectGroup_getObjects, (Overloaded<Candidate<&TMXObjectGroup::getObjects>>))    \
    F("setGroupName", js_cocos2dx_TMXObjectGroup_setGroupName, (Method<&TMXObjectGroup::setGroupName>))             \
    F("getProperties", js_cocos2dx_TMXObjectGroup_getProperties,                                                    \
      (Overloaded<Candidate<&TMXObjectGroup::getProperties>>))                                                      \
    F("getGroupName", js_cocos2dx_TMXObjectGroup_getGroupName, (Method<&TMXObjectGroup::getGroupName>))             \
    F("setProperties", js_cocos2dx_TMXObjectGroup_setProperties, (Method<&TMXObjectGroup::setProperties>))          \
    F("setObjects", js_cocos2dx_TMXObjectGroup_setObjects, (Method<&TMXObjectGroup::setObjects>))

// The statics place holds JSB_NO_FUNCTIONS, so a script gets its groups from a map, for instance
// through getObjectGroup of TMXTiledMap, or by the constructor.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXObjectGroup, TMXObjectGroup)
JSB_DEFINE_CLASS(js_cocos2dx, TMXObjectGroup, "TMXObjectGroup", TMXObjectGroup, "cocos2d::TMXObjectGroup",
                 jsb::noParent, js_cocos2dx_TMXObjectGroup_constructor, JSB_TMX_OBJECT_GROUP_FUNCTIONS,
                 JSB_NO_FUNCTIONS)

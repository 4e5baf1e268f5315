#pragma once

// The numbers that the studio unit's enumerations without a fixed type
// hold, which scripts pass as numbers (see EnumArguments.h): the tables'
// parameters and the armature records' fields read them from here.

#include "EnumArguments.h"
#include "studio/StudioEnumerations.h"

template <>
struct jsb::EnumValues<cocostudio::timeline::InnerActionType> : jsb::EnumRange<0, 2> {};
template <>
struct jsb::EnumValues<cocos2d::tweenfunc::TweenType> : jsb::EnumRange<-1, 10000> {};

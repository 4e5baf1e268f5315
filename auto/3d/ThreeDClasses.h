#pragma once

// What the table files of the 3D unit share: the unit's source path, which
// their messages name, and a class's definition.

#include "auto/3d/ThreeDShapes.h"
#include "auto/jsb_cocos2dx_3d_auto.h"
#include "auto/jsb_cocos2dx_auto.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_3d_auto.cpp";

} // namespace

// A class of cocos2d with the given parent prototype and script constructor.
#define JSB_3D_CLASS_WITH(Class, parentPrototype, constructor, FUNCTIONS, STATICS)                       \
    JSB_DEFINE_CLASS(js_cocos2dx_3d, Class, #Class, cocos2d::Class, "cocos2d::" #Class, parentPrototype, \
                     constructor, FUNCTIONS, STATICS)

// A class that scripts construct: a new native, rooted under its full name.
#define JSB_3D_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)               \
    constexpr char js_cocos2dx_3d_##Class##_rootName[] = "cocos2d::" #Class;   \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_3d, Class, cocos2d::Class)              \
    JSB_3D_CLASS_WITH(Class, parentPrototype, js_cocos2dx_3d_##Class##_constructor, FUNCTIONS, STATICS)

// A row calling the engine member of the script function's name.
#define JSB_3D_METHOD(Class, member, F) F(#member, js_cocos2dx_3d_##Class##_##member, (jsb::Method<&cocos2d::Class::member>))
#define JSB_3D_STATIC(Class, member, F) F(#member, js_cocos2dx_3d_##Class##_##member, (jsb::Static<&cocos2d::Class::member>))

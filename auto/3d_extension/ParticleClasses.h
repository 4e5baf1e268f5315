#pragma once

// What the table files of the 3D particle unit share: the unit's source
// path, which their messages name, and a class's definition.

#include "auto/jsb_cocos2dx_3d_extension_auto.h"
#include "auto/jsb_cocos2dx_auto.h"

#include "BindingShapes.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_3d_extension_auto.cpp";

} // namespace

// A class that scripts construct: a new native, rooted under its full name.
#define JSB_PARTICLE3D_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)                                        \
    constexpr char js_cocos2dx_3d_extension_##Class##_rootName[] = "cocos2d::" #Class;                          \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_3d_extension, Class, cocos2d::Class)                                     \
    JSB_DEFINE_CLASS(js_cocos2dx_3d_extension, Class, #Class, cocos2d::Class, "cocos2d::" #Class, parentPrototype, \
                     js_cocos2dx_3d_extension_##Class##_constructor, FUNCTIONS, STATICS)

// A row calling the engine member of the script function's name.
#define JSB_PARTICLE3D_METHOD(Class, member, F) \
    F(#member, js_cocos2dx_3d_extension_##Class##_##member, (jsb::Method<&cocos2d::Class::member>))

#pragma once

// What the table files of the extension unit share: the unit's source path,
// which their messages name, and a class's definition.

#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_extension_auto.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_extension_auto.cpp";

} // namespace

// A class of cocos2d::extension published under the script name given.
#define JSB_EXTENSION_CLASS_WITH(Class, scriptName, parentPrototype, constructor, FUNCTIONS, STATICS)         \
    JSB_DEFINE_CLASS(js_cocos2dx_extension, Class, scriptName, cocos2d::extension::Class,                     \
                     "cocos2d::extension::" #Class, parentPrototype, constructor, FUNCTIONS, STATICS)

#define JSB_EXTENSION_ROOT_NAME(Class) \
    constexpr char js_cocos2dx_extension_##Class##_rootName[] = "cocos2d::extension::" #Class;

// A class that scripts construct without arguments: a new native made with
// the default constructor, rooted under its full name.
#define JSB_EXTENSION_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)                                        \
    JSB_EXTENSION_ROOT_NAME(Class)                                                                             \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_extension, Class, cocos2d::extension::Class)                           \
    JSB_EXTENSION_CLASS_WITH(Class, #Class, parentPrototype, js_cocos2dx_extension_##Class##_constructor,      \
                             FUNCTIONS, STATICS)

// The row "ctor" that ends the table of a class that scripts subclass.
#define JSB_EXTENSION_CTOR(Class, F)                                                                            \
    F("ctor", js_cocos2dx_extension_##Class##_ctor,                                                             \
      (jsb::CtorMethod<cocos2d::extension::Class, js_cocos2dx_extension_##Class##_rootName>))

// A row calling the engine member of the script function's name.
#define JSB_EXTENSION_METHOD(Class, member, F) \
    F(#member, js_cocos2dx_extension_##Class##_##member, (jsb::Method<&cocos2d::extension::Class::member>))

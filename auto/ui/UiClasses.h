#pragma once

// What the table files of the ui unit share: the unit's source path, which
// their messages name, the texture kind that image loaders default to, a
// class's definition, its "ctor" row, and the tables of the box classes.

#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"

#include "ui/UIEnumerations.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_ui_auto.cpp";
constexpr cocos2d::ui::TextureResType localTexture = cocos2d::ui::TextureResType::LOCAL;

} // namespace

// A class that scripts construct: the engine class of the same name in
// cocos2d::ui, rooted under its full name, with the given parent prototype.
#define JSB_UI_CLASS(Class, parentPrototype, FUNCTIONS, STATICS)                                                \
    constexpr char js_cocos2dx_ui_##Class##_rootName[] = "cocos2d::ui::" #Class;                                \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_ui, Class, cocos2d::ui::Class)                                           \
    JSB_DEFINE_CLASS(js_cocos2dx_ui, Class, #Class, cocos2d::ui::Class, "cocos2d::ui::" #Class, parentPrototype, \
                     js_cocos2dx_ui_##Class##_constructor, FUNCTIONS, STATICS)

// The row "ctor" that ends the table of a class that scripts subclass.
#define JSB_UI_CTOR(Class, F)                                                                                    \
    F("ctor", js_cocos2dx_ui_##Class##_ctor, (jsb::CtorMethod<cocos2d::ui::Class, js_cocos2dx_ui_##Class##_rootName>))

// The tables of the box classes ("HBox", "VBox"): "initWithSize" and
// "ctor", and "create" without or with a size.
#define JSB_UI_BOX_FUNCTIONS(Box, F)                                                                             \
    F("initWithSize", js_cocos2dx_ui_##Box##_initWithSize, (jsb::Method<&cocos2d::ui::Box::initWithSize>))       \
    JSB_UI_CTOR(Box, F)
#define JSB_UI_BOX_STATICS(Box, F)                                                                               \
    F("create", js_cocos2dx_ui_##Box##_create,                                                                   \
      (jsb::StaticOverloaded<                                                                                    \
          jsb::Candidate<JSB_STATIC_MEMBER(cocos2d::ui::Box, create, cocos2d::ui::Box*())>,                      \
          jsb::Candidate<JSB_STATIC_MEMBER(cocos2d::ui::Box, create, cocos2d::ui::Box*(const cocos2d::Size&))>>))

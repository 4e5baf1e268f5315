// "Scale9Sprite": the nine-slice renderer.
#include "auto/ui/UiClasses.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "ui/Scale9Sprite.h"

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Sprite;
using cocos2d::SpriteFrame;
using cocos2d::Vec2;
using cocos2d::ui::Scale9Sprite;
using namespace jsb;

namespace {

// "setSpriteFrame" without cap insets passes the zero rectangle.
const Rect scale9NoInsets;

} // namespace

// Builds an entry for a member with one signature: getSprite becomes F("getSprite",
// js_cocos2dx_ui_Scale9Sprite_getSprite, (Method<&Scale9Sprite::getSprite>)). The # and ##
// operators use the name as written, so script name, native name and C++ member cannot drift
// apart. A member with several overloads does not compile through this macro, because its address
// does not tell which one is meant; such members are written out below with a Candidate per
// signature. A member that needs a default is written out too, since this macro has no place for
// one.
#define JSB_UI_SCALE9_METHOD(member, F) F(#member, js_cocos2dx_ui_Scale9Sprite_##member, (Method<&Scale9Sprite::member>))
// The longest parameter list, shared by "updateWithSprite" and "init": the sprite, its rectangle
// in the texture, whether it is stored rotated there, the offset, the original size and the cap
// insets. The four-argument forms leave out the offset and the original size. The macro is a bare
// list with commas, so use it inside a signature such as bool(JSB_UI_SCALE9_SPRITE_FULL); there
// the parentheses keep its six types together as part of one argument. A change here alters the
// signature that both members are looked up by, and it has to match an overload in C++.
#define JSB_UI_SCALE9_SPRITE_FULL Sprite*, const Rect&, bool, const Vec2&, const Size&, const Rect&

// The candidates of an overloaded member mostly differ in argument count. "init" takes 3, 4 or 6
// arguments and "updateWithSprite" 6 or 4, so the count alone tells them apart. "initWithFile"
// takes 2, 2, 3 or 1: its two-argument forms hold the same types in opposite order, so the type of
// the first argument decides between a name with a rectangle and a rectangle with a name.
// "setSpriteFrame" has one signature and a default: called with just a frame, it gets
// scale9NoInsets as its second argument. That object is named as a template argument, so it must
// stay at namespace scope with static storage.
#define JSB_UI_SCALE9SPRITE_FUNCTIONS(F)                                                                           \
    JSB_UI_SCALE9_METHOD(disableCascadeColor, F)                                                                   \
    F("updateWithSprite", js_cocos2dx_ui_Scale9Sprite_updateWithSprite,                                            \
      (Overloaded<                                                                                                 \
          Candidate<JSB_MEMBER(Scale9Sprite, updateWithSprite, bool(JSB_UI_SCALE9_SPRITE_FULL))>,                  \
          Candidate<JSB_MEMBER(Scale9Sprite, updateWithSprite, bool(Sprite*, const Rect&, bool, const Rect&))>>))  \
    JSB_UI_SCALE9_METHOD(isFlippedX, F)                                                                            \
    JSB_UI_SCALE9_METHOD(setScale9Enabled, F)                                                                      \
    JSB_UI_SCALE9_METHOD(setFlippedY, F)                                                                           \
    JSB_UI_SCALE9_METHOD(setFlippedX, F)                                                                           \
    JSB_UI_SCALE9_METHOD(resizableSpriteWithCapInsets, F)                                                          \
    JSB_UI_SCALE9_METHOD(disableCascadeOpacity, F)                                                                 \
    JSB_UI_SCALE9_METHOD(setState, F)                                                                              \
    JSB_UI_SCALE9_METHOD(setInsetBottom, F)                                                                        \
    F("initWithSpriteFrameName", js_cocos2dx_ui_Scale9Sprite_initWithSpriteFrameName,                              \
      (Overloaded<Candidate<JSB_MEMBER(Scale9Sprite, initWithSpriteFrameName, bool(const std::string&))>,          \
                  Candidate<JSB_MEMBER(Scale9Sprite, initWithSpriteFrameName,                                      \
                                       bool(const std::string&, const Rect&))>>))                                  \
    JSB_UI_SCALE9_METHOD(getSprite, F)                                                                             \
    JSB_UI_SCALE9_METHOD(setInsetTop, F)                                                                           \
    F("init", js_cocos2dx_ui_Scale9Sprite_init,                                                                    \
      (Overloaded<Candidate<JSB_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, const Rect&))>,             \
                  Candidate<JSB_MEMBER(Scale9Sprite, init, bool(Sprite*, const Rect&, bool, const Rect&))>,        \
                  Candidate<JSB_MEMBER(Scale9Sprite, init, bool(JSB_UI_SCALE9_SPRITE_FULL))>>))                    \
    JSB_UI_SCALE9_METHOD(setPreferredSize, F)                                                                      \
    F("setSpriteFrame", js_cocos2dx_ui_Scale9Sprite_setSpriteFrame,                                                \
      (Method<&Scale9Sprite::setSpriteFrame, scale9NoInsets>))                                                     \
    JSB_UI_SCALE9_METHOD(getBlendFunc, F)                                                                          \
    JSB_UI_SCALE9_METHOD(getInsetBottom, F)                                                                        \
    JSB_UI_SCALE9_METHOD(getCapInsets, F)                                                                          \
    JSB_UI_SCALE9_METHOD(isScale9Enabled, F)                                                                       \
    JSB_UI_SCALE9_METHOD(getInsetRight, F)                                                                         \
    JSB_UI_SCALE9_METHOD(getOriginalSize, F)                                                                       \
    F("initWithFile", js_cocos2dx_ui_Scale9Sprite_initWithFile,                                                    \
      (Overloaded<                                                                                                 \
          Candidate<JSB_MEMBER(Scale9Sprite, initWithFile, bool(const std::string&, const Rect&))>,                \
          Candidate<JSB_MEMBER(Scale9Sprite, initWithFile, bool(const Rect&, const std::string&))>,                \
          Candidate<JSB_MEMBER(Scale9Sprite, initWithFile, bool(const std::string&, const Rect&, const Rect&))>,   \
          Candidate<JSB_MEMBER(Scale9Sprite, initWithFile, bool(const std::string&))>>))                           \
    JSB_UI_SCALE9_METHOD(setBlendFunc, F)                                                                          \
    JSB_UI_SCALE9_METHOD(getInsetTop, F)                                                                           \
    JSB_UI_SCALE9_METHOD(setInsetLeft, F)                                                                          \
    F("initWithSpriteFrame", js_cocos2dx_ui_Scale9Sprite_initWithSpriteFrame,                                      \
      (Overloaded<Candidate<JSB_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*))>,                    \
                  Candidate<JSB_MEMBER(Scale9Sprite, initWithSpriteFrame, bool(SpriteFrame*, const Rect&))>>))     \
    JSB_UI_SCALE9_METHOD(getPreferredSize, F)                                                                      \
    JSB_UI_SCALE9_METHOD(setCapInsets, F)                                                                          \
    JSB_UI_SCALE9_METHOD(isFlippedY, F)                                                                            \
    JSB_UI_SCALE9_METHOD(getInsetLeft, F)                                                                          \
    JSB_UI_SCALE9_METHOD(setInsetRight, F)                                                                         \
    JSB_UI_CTOR(Scale9Sprite, F)

// "create" tries (rectangle, name) before (name, rectangle).
#define JSB_UI_SCALE9SPRITE_STATICS(F)                                                                             \
    F("create", js_cocos2dx_ui_Scale9Sprite_create,                                                                \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, create,                                                        \
                                      Scale9Sprite*(const std::string&, const Rect&, const Rect&))>,               \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*())>,                                     \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const Rect&, const std::string&))>,      \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const std::string&, const Rect&))>,      \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, create, Scale9Sprite*(const std::string&))>>))                 \
    F("createWithSpriteFrameName", js_cocos2dx_ui_Scale9Sprite_createWithSpriteFrameName,                          \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName,                                     \
                                      Scale9Sprite*(const std::string&, const Rect&))>,                            \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrameName,                                     \
                                      Scale9Sprite*(const std::string&))>>))                                       \
    F("createWithSpriteFrame", js_cocos2dx_ui_Scale9Sprite_createWithSpriteFrame,                                  \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame,                                         \
                                      Scale9Sprite*(SpriteFrame*, const Rect&))>,                                  \
          Candidate<JSB_STATIC_MEMBER(Scale9Sprite, createWithSpriteFrame, Scale9Sprite*(SpriteFrame*))>>))

// The parent is the Node prototype and not that of Widget: this is a renderer in the node tree, so
// functions bound on Widget are not reached through it. In the statics, "create" lists forms with
// 3, 0, 2, 2 and 1 arguments, and the two forms of equal length differ in whether the rectangle or
// the name comes first. "createWithSpriteFrameName" and "createWithSpriteFrame" list the form with
// cap insets before the one without. These statics build a new object, while the "init..."
// functions of similar names work on an object that exists already.
JSB_UI_CLASS(Scale9Sprite, js_cocos2dx_Node_prototype, JSB_UI_SCALE9SPRITE_FUNCTIONS, JSB_UI_SCALE9SPRITE_STATICS)

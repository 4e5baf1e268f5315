// "Sprite": a node showing a rectangle of a texture.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextureAtlasRows.h"

#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace {

// A template argument of CtorMethod in the last function row, so it must be a named array and not
// a literal. Keep it equal to the native name given to the class definition.
constexpr char js_cocos2dx_Sprite_rootName[] = "cocos2d::Sprite";

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Sprite;
using cocos2d::SpriteFrame;
using cocos2d::Texture2D;
using namespace jsb;
using defaults::no;

} // namespace

// Picks one overload of a static Sprite function. The address of an overloaded function has no
// single type, so it can't be a template argument until a cast names the signature; a signature
// the engine lacks fails to compile. Unlike JSB_STATIC_MEMBER, which is given a function type,
// this takes the full pointer type, with its (*), as in Sprite* (*)(Texture2D*). The type is
// variadic so that a comma outside parentheses, as in a template argument list, wouldn't cut it
// short.
#define JSB_SPRITE_STATIC_MEMBER(member, ...) static_cast<__VA_ARGS__>(&Sprite::member)

// For setSpriteFrame and setTexture both candidates take one argument, so only its type separates
// them: a string goes to the overload taking a name, an object to the one taking a pointer. Other
// overloads differ in count, and gaps stay gaps: setTextureRect has a form for one argument and
// one for three, none for two. The two texture atlas rows bind refuseTextureAtlas and
// noTextureAtlas from TextureAtlasRows.h instead of Sprite's own members, so don't swap in
// &Sprite::setTextureAtlas for symmetry. The initWithTexture and initWithFile signatures return
// bool, while the overloaded setters return void.
#define JSB_SPRITE_FUNCTIONS(F)                                                                                     \
    F("setSpriteFrame", js_cocos2dx_Sprite_setSpriteFrame,                                                          \
      (Overloaded<Candidate<JSB_MEMBER(Sprite, setSpriteFrame, void(SpriteFrame*))>,                                \
                  Candidate<JSB_MEMBER(Sprite, setSpriteFrame, void(const std::string&))>>))                        \
    F("setTexture", js_cocos2dx_Sprite_setTexture,                                                                  \
      (Overloaded<Candidate<JSB_MEMBER(Sprite, setTexture, void(const std::string&))>,                              \
                  Candidate<JSB_MEMBER(Sprite, setTexture, void(Texture2D*))>>))                                    \
    F("getTexture", js_cocos2dx_Sprite_getTexture, (Method<&Sprite::getTexture>))                                   \
    F("setFlippedY", js_cocos2dx_Sprite_setFlippedY, (Method<&Sprite::setFlippedY>))                                \
    F("setFlippedX", js_cocos2dx_Sprite_setFlippedX, (Method<&Sprite::setFlippedX>))                                \
    F("setRotationSkewX", js_cocos2dx_Sprite_setRotationSkewX, (Method<&Sprite::setRotationSkewX>))                 \
    F("setRotationSkewY", js_cocos2dx_Sprite_setRotationSkewY, (Method<&Sprite::setRotationSkewY>))                 \
    F("initWithTexture", js_cocos2dx_Sprite_initWithTexture,                                                        \
      (Overloaded<Candidate<JSB_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&))>,                    \
                  Candidate<JSB_MEMBER(Sprite, initWithTexture, bool(Texture2D*))>,                                 \
                  Candidate<JSB_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&, bool))>>))            \
    F("getBatchNode", js_cocos2dx_Sprite_getBatchNode, (Method<&Sprite::getBatchNode>))                             \
    F("getOffsetPosition", js_cocos2dx_Sprite_getOffsetPosition, (Method<&Sprite::getOffsetPosition>))              \
    F("removeAllChildrenWithCleanup", js_cocos2dx_Sprite_removeAllChildrenWithCleanup,                              \
      (Method<&Sprite::removeAllChildrenWithCleanup>))                                                              \
    F("setTextureRect", js_cocos2dx_Sprite_setTextureRect,                                                          \
      (Overloaded<Candidate<JSB_MEMBER(Sprite, setTextureRect, void(const Rect&))>,                                 \
                  Candidate<JSB_MEMBER(Sprite, setTextureRect, void(const Rect&, bool, const Size&))>>))            \
    F("initWithSpriteFrameName", js_cocos2dx_Sprite_initWithSpriteFrameName,                                        \
      (Method<&Sprite::initWithSpriteFrameName>))                                                                   \
    F("isFrameDisplayed", js_cocos2dx_Sprite_isFrameDisplayed, (Method<&Sprite::isFrameDisplayed>))                 \
    F("getAtlasIndex", js_cocos2dx_Sprite_getAtlasIndex, (Method<&Sprite::getAtlasIndex>))                          \
    F("setBatchNode", js_cocos2dx_Sprite_setBatchNode, (Method<&Sprite::setBatchNode>))                             \
    F("getBlendFunc", js_cocos2dx_Sprite_getBlendFunc, (Method<&Sprite::getBlendFunc>))                             \
    F("setDisplayFrameWithAnimationName", js_cocos2dx_Sprite_setDisplayFrameWithAnimationName,                      \
      (Method<&Sprite::setDisplayFrameWithAnimationName>))                                                          \
    F("setTextureAtlas", js_cocos2dx_Sprite_setTextureAtlas, (Method<&refuseTextureAtlas<Sprite>>))                 \
    F("getSpriteFrame", js_cocos2dx_Sprite_getSpriteFrame, (Method<&Sprite::getSpriteFrame>))                       \
    F("isDirty", js_cocos2dx_Sprite_isDirty, (Method<&Sprite::isDirty>))                                            \
    F("setAtlasIndex", js_cocos2dx_Sprite_setAtlasIndex, (Method<&Sprite::setAtlasIndex>))                          \
    F("setDirty", js_cocos2dx_Sprite_setDirty, (Method<&Sprite::setDirty>))                                         \
    F("isTextureRectRotated", js_cocos2dx_Sprite_isTextureRectRotated, (Method<&Sprite::isTextureRectRotated>))     \
    F("getTextureRect", js_cocos2dx_Sprite_getTextureRect, (Method<&Sprite::getTextureRect>))                       \
    F("initWithFile", js_cocos2dx_Sprite_initWithFile,                                                              \
      (Overloaded<Candidate<JSB_MEMBER(Sprite, initWithFile, bool(const std::string&, const Rect&))>,               \
                  Candidate<JSB_MEMBER(Sprite, initWithFile, bool(const std::string&))>>))                          \
    F("setBlendFunc", js_cocos2dx_Sprite_setBlendFunc, (Method<&Sprite::setBlendFunc>))                             \
    F("getTextureAtlas", js_cocos2dx_Sprite_getTextureAtlas, (Method<&noTextureAtlas<Sprite>>))                     \
    F("initWithSpriteFrame", js_cocos2dx_Sprite_initWithSpriteFrame, (Method<&Sprite::initWithSpriteFrame>))        \
    F("isFlippedX", js_cocos2dx_Sprite_isFlippedX, (Method<&Sprite::isFlippedX>))                                   \
    F("isFlippedY", js_cocos2dx_Sprite_isFlippedY, (Method<&Sprite::isFlippedY>))                                   \
    F("setVertexRect", js_cocos2dx_Sprite_setVertexRect, (Method<&Sprite::setVertexRect>))                          \
    F("ctor", js_cocos2dx_Sprite_ctor, (CtorMethod<Sprite, js_cocos2dx_Sprite_rootName>))

// The candidates of "create" take one, two or no arguments, so the count decides.
// "createWithTexture" covers three calls with two candidates: a texture alone goes to the first,
// while a texture and a rectangle go to the second, with "no" filling in the last argument, so the
// rectangle counts as not rotated. The value belongs to its Candidate and not to the whole row.
// initWithTexture above needs no such value, because the engine has a separate overload there for
// two arguments. The sprite frame rows have one signature each and so need no cast.
#define JSB_SPRITE_STATICS(F)                                                                                       \
    F("create", js_cocos2dx_Sprite_create,                                                                          \
      (StaticOverloaded<Candidate<JSB_SPRITE_STATIC_MEMBER(create, Sprite* (*)(const std::string&))>,               \
                        Candidate<JSB_SPRITE_STATIC_MEMBER(create, Sprite* (*)(const std::string&, const Rect&))>,  \
                        Candidate<JSB_SPRITE_STATIC_MEMBER(create, Sprite* (*)())>>))                               \
    F("createWithTexture", js_cocos2dx_Sprite_createWithTexture,                                                    \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_SPRITE_STATIC_MEMBER(createWithTexture, Sprite* (*)(Texture2D*))>,                          \
          Candidate<JSB_SPRITE_STATIC_MEMBER(createWithTexture, Sprite* (*)(Texture2D*, const Rect&, bool)), no>>)) \
    F("createWithSpriteFrameName", js_cocos2dx_Sprite_createWithSpriteFrameName,                                    \
      (Static<&Sprite::createWithSpriteFrameName>))                                                                 \
    F("createWithSpriteFrame", js_cocos2dx_Sprite_createWithSpriteFrame, (Static<&Sprite::createWithSpriteFrame>))

// Comes before the class definition, which names js_cocos2dx_Sprite_constructor. The parent is
// js_cocos2dx_Node_prototype, yet "removeAllChildrenWithCleanup" and the rotation skew setters are
// listed above as well; a script lookup finds a sprite's own prototype first, so calls on a sprite
// use those rows and not the node's.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Sprite, Sprite)
JSB_DEFINE_CLASS(js_cocos2dx, Sprite, "Sprite", Sprite, "cocos2d::Sprite", js_cocos2dx_Node_prototype,
                 js_cocos2dx_Sprite_constructor, JSB_SPRITE_FUNCTIONS, JSB_SPRITE_STATICS)

// "SpriteFrame": a rectangle of a texture with its packer's rotation,
// offset and untrimmed size, in points and pixels.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/SpriteFrame.h"
#include "renderer/Texture2D.h"

namespace {

// Used by the "ctor" row as a template argument, which has to refer to an object with static
// storage. Keep the text equal to the qualified name given to JSB_DEFINE_CLASS at the end.
constexpr char js_cocos2dx_SpriteFrame_rootName[] = "cocos2d::SpriteFrame";

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::SpriteFrame;
using cocos2d::Texture2D;
using cocos2d::Vec2;
using namespace jsb;

} // namespace

// Picks one overload of a static SpriteFrame function: the cast type must match a declared
// signature exactly, or the row does not compile. Static functions have ordinary function pointer
// types, hence the SpriteFrame* (*)(...) form, where JSB_MEMBER is given a bare signature such as
// bool(Texture2D*, const Rect&). The variadic tail takes the whole type, so one with a comma
// outside parentheses would still arrive in one piece.
#define JSB_FRAME_STATIC(member, ...) static_cast<__VA_ARGS__>(&SpriteFrame::member)

// Method fits a member with a single signature, since the address of an overloaded name is
// ambiguous. The two init functions therefore list their signatures as candidates: five arguments
// for texture or file name, rectangle, rotation, offset and original size, or just the first two.
// Thus initWithTexture(texture, rect) can only fit the second candidate. Points and pixels are
// separate rows bound straight to separate engine methods, so the script chooses the unit by name:
// with a content scale factor of 2, a rectangle 10 by 20 in points is 20 by 40 in pixels.
#define JSB_SPRITEFRAME_FUNCTIONS(F)                                                                                \
    F("clone", js_cocos2dx_SpriteFrame_clone, (Method<&SpriteFrame::clone>))                                        \
    F("setRotated", js_cocos2dx_SpriteFrame_setRotated, (Method<&SpriteFrame::setRotated>))                         \
    F("setTexture", js_cocos2dx_SpriteFrame_setTexture, (Method<&SpriteFrame::setTexture>))                         \
    F("getOffset", js_cocos2dx_SpriteFrame_getOffset, (Method<&SpriteFrame::getOffset>))                            \
    F("setRectInPixels", js_cocos2dx_SpriteFrame_setRectInPixels, (Method<&SpriteFrame::setRectInPixels>))          \
    F("getTexture", js_cocos2dx_SpriteFrame_getTexture, (Method<&SpriteFrame::getTexture>))                         \
    F("getRect", js_cocos2dx_SpriteFrame_getRect, (Method<&SpriteFrame::getRect>))                                  \
    F("setOffsetInPixels", js_cocos2dx_SpriteFrame_setOffsetInPixels, (Method<&SpriteFrame::setOffsetInPixels>))    \
    F("getRectInPixels", js_cocos2dx_SpriteFrame_getRectInPixels, (Method<&SpriteFrame::getRectInPixels>))          \
    F("setOriginalSize", js_cocos2dx_SpriteFrame_setOriginalSize, (Method<&SpriteFrame::setOriginalSize>))          \
    F("getOriginalSizeInPixels", js_cocos2dx_SpriteFrame_getOriginalSizeInPixels,                                   \
      (Method<&SpriteFrame::getOriginalSizeInPixels>))                                                              \
    F("setOriginalSizeInPixels", js_cocos2dx_SpriteFrame_setOriginalSizeInPixels,                                   \
      (Method<&SpriteFrame::setOriginalSizeInPixels>))                                                              \
    F("setOffset", js_cocos2dx_SpriteFrame_setOffset, (Method<&SpriteFrame::setOffset>))                            \
    F("initWithTexture", js_cocos2dx_SpriteFrame_initWithTexture,                                                   \
      (Overloaded<Candidate<JSB_MEMBER(SpriteFrame, initWithTexture,                                                \
                                       bool(Texture2D*, const Rect&, bool, const Vec2&, const Size&))>,             \
                  Candidate<JSB_MEMBER(SpriteFrame, initWithTexture, bool(Texture2D*, const Rect&))>>))             \
    F("isRotated", js_cocos2dx_SpriteFrame_isRotated, (Method<&SpriteFrame::isRotated>))                            \
    F("initWithTextureFilename", js_cocos2dx_SpriteFrame_initWithTextureFilename,                                   \
      (Overloaded<Candidate<JSB_MEMBER(SpriteFrame, initWithTextureFilename,                                        \
                                       bool(const std::string&, const Rect&, bool, const Vec2&, const Size&))>,     \
                  Candidate<JSB_MEMBER(SpriteFrame, initWithTextureFilename,                                        \
                                       bool(const std::string&, const Rect&))>>))                                   \
    F("setRect", js_cocos2dx_SpriteFrame_setRect, (Method<&SpriteFrame::setRect>))                                  \
    F("getOffsetInPixels", js_cocos2dx_SpriteFrame_getOffsetInPixels, (Method<&SpriteFrame::getOffsetInPixels>))    \
    F("getOriginalSize", js_cocos2dx_SpriteFrame_getOriginalSize, (Method<&SpriteFrame::getOriginalSize>))          \
    F("ctor", js_cocos2dx_SpriteFrame_ctor, (CtorMethod<SpriteFrame, js_cocos2dx_SpriteFrame_rootName>))

// The source of the image is settled by the script name, create for a file name and
// createWithTexture for a loaded texture, so within a row the candidates differ only in length,
// two arguments against five. Taking a file name in createWithTexture would mean a new candidate
// whose first argument has to be told apart by type. The outer parentheses keep the comma between
// candidates from splitting the row.
#define JSB_SPRITEFRAME_STATICS(F)                                                                                  \
    F("create", js_cocos2dx_SpriteFrame_create,                                                                     \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_FRAME_STATIC(create, SpriteFrame* (*)(const std::string&, const Rect&))>,                   \
          Candidate<JSB_FRAME_STATIC(create, SpriteFrame* (*)(const std::string&, const Rect&, bool, const Vec2&,   \
                                                              const Size&))>>))                                     \
    F("createWithTexture", js_cocos2dx_SpriteFrame_createWithTexture,                                               \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_FRAME_STATIC(createWithTexture, SpriteFrame* (*)(Texture2D*, const Rect&))>,                \
          Candidate<JSB_FRAME_STATIC(createWithTexture,                                                             \
                                     SpriteFrame* (*)(Texture2D*, const Rect&, bool, const Vec2&, const Size&))>>))

// Unlike SpriteBatchNode, this class is given jsb::noParent, so what scripts can call on a frame
// comes from the list above and not from another class's prototype. The constructor named in the
// class definition must match the prefix and class passed here.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, SpriteFrame, SpriteFrame)
JSB_DEFINE_CLASS(js_cocos2dx, SpriteFrame, "SpriteFrame", SpriteFrame, "cocos2d::SpriteFrame", jsb::noParent,
                 js_cocos2dx_SpriteFrame_constructor, JSB_SPRITEFRAME_FUNCTIONS, JSB_SPRITEFRAME_STATICS)

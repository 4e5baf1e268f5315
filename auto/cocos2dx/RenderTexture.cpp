// "RenderTexture": a node drawing into a texture of its own, shown by its
// sprite. Its "saveToFile" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "resources/Image.h"

namespace {

// Passed to CtorMethod as a template argument, which a string literal can't be. It has to match
// the native name in the class definition at the end.
constexpr char js_cocos2dx_RenderTexture_rootName[] = "cocos2d::RenderTexture";

using cocos2d::RenderTexture;
using PixelFormat = cocos2d::Texture2D::PixelFormat;
using namespace jsb;
using defaults::yes;

} // namespace

// A row added at the end needs a backslash on the row before it, and no // comment can stand
// between rows: lines are joined before comments are removed, so it would swallow the rows after
// it. Drawing goes between a "begin" or "beginWithClear" and an "end". The beginWithClear
// candidates differ in count: four floats give the colour, a fifth the depth and a sixth argument
// the stencil value, so beginWithClear(0, 0, 0, 1) picks the second candidate. newImage() without
// an argument passes true, restated here because a member pointer carries no default arguments.
#define JSB_RENDERTEXTURE_FUNCTIONS(F)                                                                             \
    F("setVirtualViewport", js_cocos2dx_RenderTexture_setVirtualViewport,                                          \
      (Method<&RenderTexture::setVirtualViewport>))                                                                 \
    F("clearStencil", js_cocos2dx_RenderTexture_clearStencil, (Method<&RenderTexture::clearStencil>))              \
    F("getClearDepth", js_cocos2dx_RenderTexture_getClearDepth, (Method<&RenderTexture::getClearDepth>))           \
    F("getClearStencil", js_cocos2dx_RenderTexture_getClearStencil, (Method<&RenderTexture::getClearStencil>))     \
    F("end", js_cocos2dx_RenderTexture_end, (Method<&RenderTexture::end>))                                         \
    F("setClearStencil", js_cocos2dx_RenderTexture_setClearStencil, (Method<&RenderTexture::setClearStencil>))     \
    F("setSprite", js_cocos2dx_RenderTexture_setSprite, (Method<&RenderTexture::setSprite>))                       \
    F("getSprite", js_cocos2dx_RenderTexture_getSprite, (Method<&RenderTexture::getSprite>))                       \
    F("isAutoDraw", js_cocos2dx_RenderTexture_isAutoDraw, (Method<&RenderTexture::isAutoDraw>))                    \
    F("setKeepMatrix", js_cocos2dx_RenderTexture_setKeepMatrix, (Method<&RenderTexture::setKeepMatrix>))           \
    F("setClearFlags", js_cocos2dx_RenderTexture_setClearFlags, (Method<&RenderTexture::setClearFlags>))           \
    F("begin", js_cocos2dx_RenderTexture_begin, (Method<&RenderTexture::begin>))                                   \
    F("setAutoDraw", js_cocos2dx_RenderTexture_setAutoDraw, (Method<&RenderTexture::setAutoDraw>))                 \
    F("setClearColor", js_cocos2dx_RenderTexture_setClearColor, (Method<&RenderTexture::setClearColor>))           \
    F("endToLua", js_cocos2dx_RenderTexture_endToLua, (Method<&RenderTexture::endToLua>))                          \
    F("beginWithClear", js_cocos2dx_RenderTexture_beginWithClear,                                                  \
      (Overloaded<Candidate<JSB_MEMBER(RenderTexture, beginWithClear, void(float, float, float, float, float))>,   \
                  Candidate<JSB_MEMBER(RenderTexture, beginWithClear, void(float, float, float, float))>,          \
                  Candidate<JSB_MEMBER(RenderTexture, beginWithClear,                                              \
                                       void(float, float, float, float, float, int))>>))                           \
    F("clearDepth", js_cocos2dx_RenderTexture_clearDepth, (Method<&RenderTexture::clearDepth>))                    \
    F("getClearColor", js_cocos2dx_RenderTexture_getClearColor, (Method<&RenderTexture::getClearColor>))           \
    F("clear", js_cocos2dx_RenderTexture_clear, (Method<&RenderTexture::clear>))                                   \
    F("getClearFlags", js_cocos2dx_RenderTexture_getClearFlags, (Method<&RenderTexture::getClearFlags>))           \
    F("newImage", js_cocos2dx_RenderTexture_newImage, (Method<&RenderTexture::newImage, yes>))                     \
    F("setClearDepth", js_cocos2dx_RenderTexture_setClearDepth, (Method<&RenderTexture::setClearDepth>))           \
    F("initWithWidthAndHeight", js_cocos2dx_RenderTexture_initWithWidthAndHeight,                                  \
      (Overloaded<Candidate<JSB_MEMBER(RenderTexture, initWithWidthAndHeight,                                      \
                                       bool(int, int, PixelFormat, GLuint))>,                                      \
                  Candidate<JSB_MEMBER(RenderTexture, initWithWidthAndHeight, bool(int, int, PixelFormat))>>))     \
    F("ctor", js_cocos2dx_RenderTexture_ctor, (CtorMethod<RenderTexture, js_cocos2dx_RenderTexture_rootName>))

// These are separate overloads in the engine, so they are listed one by one and need no default
// values. They differ in argument count: create(256, 256) picks the last candidate, a third
// argument gives the pixel format and a fourth the GLuint. initWithWidthAndHeight above has no
// form with two arguments, so code moving from "create" to it must name a format.
// JSB_STATIC_MEMBER is used in place of JSB_MEMBER because the address of a static member is a
// plain function pointer, not a member pointer.
#define JSB_RENDERTEXTURE_STATICS(F)                                                                               \
    F("create", js_cocos2dx_RenderTexture_create,                                                                  \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int, PixelFormat))>,              \
          Candidate<JSB_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int, PixelFormat, GLuint))>,      \
          Candidate<JSB_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int))>>))

// Must stay ahead of the class definition, which refers to js_cocos2dx_RenderTexture_constructor.
// A render texture is placed in the scene with functions from js_cocos2dx_Node_prototype, while
// the sprite showing its texture is reached through "getSprite".
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, RenderTexture, RenderTexture)
JSB_DEFINE_CLASS(js_cocos2dx, RenderTexture, "RenderTexture", RenderTexture, "cocos2d::RenderTexture",
                 js_cocos2dx_Node_prototype, js_cocos2dx_RenderTexture_constructor, JSB_RENDERTEXTURE_FUNCTIONS,
                 JSB_RENDERTEXTURE_STATICS)

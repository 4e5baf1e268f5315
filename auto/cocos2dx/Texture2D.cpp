// "Texture2D": one GL texture with its pixel size, format, content size and
// sampling parameters.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextAlignments.h"
#include "auto/cocos2dx/RawBytes.h"

#include "renderer/GLProgram.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"

namespace {

// Publishes a GL texture to scripts as a root class: measuring and describing it, filling it from
// an image or a text, drawing it and choosing its sampling. A call goes through a row's handler to
// the Texture2D member, or to a free function that takes the texture as its first parameter. An
// object built by the script constructor has no picture until an init function gives it one. The
// default alpha format is the exception: it belongs to the class, so its two functions need no
// texture.
constexpr char js_cocos2dx_Texture2D_rootName[] = "cocos2d::Texture2D";

using cocos2d::Image;
using cocos2d::Texture2D;
using cocos2d::FontDefinition;
using cocos2d::Size;
using cocos2d::TextHAlignment;
using cocos2d::TextVAlignment;
using PixelFormat = Texture2D::PixelFormat;
using namespace jsb;

// Never reached: mipmap records have no script form.
bool initWithMipmaps(Texture2D*, RawBytes, int, PixelFormat, int, int) { return false; }

} // namespace

// Optional text arguments come from the candidate itself: initWithString("Hi", "font", 24)
// supplies three of six parameters, and Size::ZERO, centre and top fill the other three; with a
// Size as fourth argument only centre and top are added. The FontDefinition form takes two
// arguments. Both getBitsPerPixelForFormat signatures end in const because they must match the
// members' types exactly. getShaderProgram and setShaderProgram are script names that differ from
// the native getGLProgram and setGLProgram. initWithMipmaps binds the local function, whose
// RawBytes parameter stands where the mipmap records would go.
#define JSB_TEXTURE2D_FUNCTIONS(F)                                                                                  \
    F("getName", js_cocos2dx_Texture2D_getName, (Method<&Texture2D::getName>))                                      \
    F("getPixelsWide", js_cocos2dx_Texture2D_getPixelsWide, (Method<&Texture2D::getPixelsWide>))                    \
    F("getPixelsHigh", js_cocos2dx_Texture2D_getPixelsHigh, (Method<&Texture2D::getPixelsHigh>))                    \
    F("getPixelFormat", js_cocos2dx_Texture2D_getPixelFormat, (Method<&Texture2D::getPixelFormat>))                 \
    F("getStringForFormat", js_cocos2dx_Texture2D_getStringForFormat, (Method<&Texture2D::getStringForFormat>))     \
    F("getBitsPerPixelForFormat", js_cocos2dx_Texture2D_getBitsPerPixelForFormat,                                   \
      (Overloaded<Candidate<JSB_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int(PixelFormat) const)>,      \
                  Candidate<JSB_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int() const)>>))               \
    F("getContentSize", js_cocos2dx_Texture2D_getContentSize, (Method<&Texture2D::getContentSize>))                 \
    F("getContentSizeInPixels", js_cocos2dx_Texture2D_getContentSizeInPixels,                                       \
      (Method<&Texture2D::getContentSizeInPixels>))                                                                 \
    F("getMaxS", js_cocos2dx_Texture2D_getMaxS, (Method<&Texture2D::getMaxS>))                                      \
    F("getMaxT", js_cocos2dx_Texture2D_getMaxT, (Method<&Texture2D::getMaxT>))                                      \
    F("setMaxS", js_cocos2dx_Texture2D_setMaxS, (Method<&Texture2D::setMaxS>))                                      \
    F("setMaxT", js_cocos2dx_Texture2D_setMaxT, (Method<&Texture2D::setMaxT>))                                      \
    F("hasMipmaps", js_cocos2dx_Texture2D_hasMipmaps, (Method<&Texture2D::hasMipmaps>))                             \
    F("hasPremultipliedAlpha", js_cocos2dx_Texture2D_hasPremultipliedAlpha,                                         \
      (Method<&Texture2D::hasPremultipliedAlpha>))                                                                  \
    F("getDescription", js_cocos2dx_Texture2D_getDescription, (Method<&Texture2D::getDescription>))                 \
    F("getShaderProgram", js_cocos2dx_Texture2D_getGLProgram, (Method<&Texture2D::getGLProgram>))                   \
    F("setShaderProgram", js_cocos2dx_Texture2D_setGLProgram, (Method<&Texture2D::setGLProgram>))                   \
    F("initWithImage", js_cocos2dx_Texture2D_initWithImage,                                                         \
      (Overloaded<Candidate<JSB_MEMBER(Texture2D, initWithImage, bool(Image*, PixelFormat))>,                       \
                  Candidate<JSB_MEMBER(Texture2D, initWithImage, bool(Image*))>>))                                  \
    F("initWithString", js_cocos2dx_Texture2D_initWithString,                                                       \
      (Overloaded<Candidate<JSB_MEMBER(Texture2D, initWithString, bool(const std::string&, const FontDefinition&))>, \
                  Candidate<JSB_MEMBER(Texture2D, initWithString,                                                   \
                                       bool(const std::string&, const std::string&, float, const Size&,             \
                                            TextHAlignment, TextVAlignment)),                                       \
                            Size::ZERO, centre, top>>))                                                             \
    F("initWithMipmaps", js_cocos2dx_Texture2D_initWithMipmaps, (Method<&initWithMipmaps>))                         \
    F("releaseGLTexture", js_cocos2dx_Texture2D_releaseGLTexture, (Method<&Texture2D::releaseGLTexture>))           \
    F("generateMipmap", js_cocos2dx_Texture2D_generateMipmap, (Method<&Texture2D::generateMipmap>))                 \
    F("drawAtPoint", js_cocos2dx_Texture2D_drawAtPoint, (Method<&Texture2D::drawAtPoint>))                          \
    F("drawInRect", js_cocos2dx_Texture2D_drawInRect, (Method<&Texture2D::drawInRect>))                             \
    F("setAliasTexParameters", js_cocos2dx_Texture2D_setAliasTexParameters,                                         \
      (Method<&Texture2D::setAliasTexParameters>))                                                                  \
    F("setAntiAliasTexParameters", js_cocos2dx_Texture2D_setAntiAliasTexParameters,                                 \
      (Method<&Texture2D::setAntiAliasTexParameters>))

// These rows use Static because the functions take no object: scripts call them on the class, as
// in Texture2D.setDefaultAlphaPixelFormat(format). The value is shared and not kept per texture,
// so a script that changes it for one load should read the old value first and put it back.
#define JSB_TEXTURE2D_STATICS(F)                                                                                    \
    F("setDefaultAlphaPixelFormat", js_cocos2dx_Texture2D_setDefaultAlphaPixelFormat,                               \
      (Static<&Texture2D::setDefaultAlphaPixelFormat>))                                                             \
    F("getDefaultAlphaPixelFormat", js_cocos2dx_Texture2D_getDefaultAlphaPixelFormat,                               \
      (Static<&Texture2D::getDefaultAlphaPixelFormat>))

// With noParent this class is the top of its own prototype chain, so no functions come from
// another native table. There is no ctor row either: a native texture comes from the script
// constructor or from engine functions that return one, such as the cache's addImage.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Texture2D, Texture2D)
JSB_DEFINE_CLASS(js_cocos2dx, Texture2D, "Texture2D", Texture2D, "cocos2d::Texture2D", jsb::noParent,
                 js_cocos2dx_Texture2D_constructor, JSB_TEXTURE2D_FUNCTIONS, JSB_TEXTURE2D_STATICS)

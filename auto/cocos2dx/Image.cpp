// "Image": a decoded picture that scripts load, save and read the size,
// format and flags of.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/RawBytes.h"

#include "resources/Image.h"

namespace {

constexpr char js_cocos2dx_Image_rootName[] = "cocos2d::Image";

using cocos2d::Image;
using namespace jsb;
using defaults::no;
using defaults::yes;

// Never reached: its first argument never converts.
bool initWithRawData(Image*, RawBytes, ssize_t, int, int, int, bool) { return false; }

} // namespace


#define JSB_IMAGE_FUNCTIONS(F)                                                                                      \
    F("initWithImageFile", js_cocos2dx_Image_initWithImageFile, (Method<&Image::initWithImageFile>))                \
    F("initWithRawData", js_cocos2dx_Image_initWithRawData, (Method<&initWithRawData, no>))                         \
    F("saveToFile", js_cocos2dx_Image_saveToFile, (Method<&Image::saveToFile, yes>))                                \
    F("getData", js_cocos2dx_Image_getData, (Method<&noScriptForm<Image>>))                                         \
    F("getMipmaps", js_cocos2dx_Image_getMipmaps, (Method<&noScriptForm<Image>>))                                   \
    F("getDataLen", js_cocos2dx_Image_getDataLen, (Method<&Image::getDataLen>))                                     \
    F("getWidth", js_cocos2dx_Image_getWidth, (Method<&Image::getWidth>))                                           \
    F("getHeight", js_cocos2dx_Image_getHeight, (Method<&Image::getHeight>))                                        \
    F("getBitPerPixel", js_cocos2dx_Image_getBitPerPixel, (Method<&Image::getBitPerPixel>))                         \
    F("getNumberOfMipmaps", js_cocos2dx_Image_getNumberOfMipmaps, (Method<&Image::getNumberOfMipmaps>))             \
    F("getFileType", js_cocos2dx_Image_getFileType, (Method<&Image::getFileType>))                                  \
    F("getRenderFormat", js_cocos2dx_Image_getRenderFormat, (Method<&Image::getRenderFormat>))                      \
    F("hasAlpha", js_cocos2dx_Image_hasAlpha, (Method<&Image::hasAlpha>))                                           \
    F("hasPremultipliedAlpha", js_cocos2dx_Image_hasPremultipliedAlpha, (Method<&Image::hasPremultipliedAlpha>))    \
    F("isCompressed", js_cocos2dx_Image_isCompressed, (Method<&Image::isCompressed>))

// The flag belongs to the class and not to one picture. It is read while a PVR file is being
// loaded, so a script has to set it before loading the files it is meant for.
#define JSB_IMAGE_STATICS(F)                                                                                        \
    F("setPVRImagesHavePremultipliedAlpha", js_cocos2dx_Image_setPVRImagesHavePremultipliedAlpha,                   \
      (Static<&Image::setPVRImagesHavePremultipliedAlpha>))

// The constructor comes first because the class definition names it. An image made by a script
// holds no picture until "initWithImageFile" succeeds, so size and format mean nothing before
// that.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Image, Image)
JSB_DEFINE_CLASS(js_cocos2dx, Image, "Image", Image, "cocos2d::Image", jsb::noParent,
                 js_cocos2dx_Image_constructor, JSB_IMAGE_FUNCTIONS, JSB_IMAGE_STATICS)

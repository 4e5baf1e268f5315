// "TextureCache": textures by path or key, loaded now or on the worker
// thread; the director's "getTextureCache" gives the engine's own.
#include "auto/cocos2dx/CoreUnit.h"

#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

namespace {

// Publishes the texture cache to scripts, so that pictures are loaded, looked up, reloaded and
// dropped by path or key. Rows pass straight to the engine's members, and textures come back as
// Texture2D objects. An object built with the script constructor is a separate cache from the one
// the director hands out, so a texture added to one is not found through the other.
constexpr char js_cocos2dx_TextureCache_rootName[] = "cocos2d::TextureCache";

using cocos2d::Image;
using cocos2d::Texture2D;
using cocos2d::TextureCache;
using namespace jsb;

} // namespace

// addImage has two shapes: an Image with a key, or a path alone. The first stores a picture
// already in memory, so the key is the name it is later found by. The other rows take a member's
// address without a signature, which compiles only while the engine has one function of that name;
// a second overload there calls for a Candidate list here. unbindImageAsync and
// unbindAllImageAsync belong with addImageAsync, not with the removal functions.
#define JSB_TEXTURECACHE_FUNCTIONS(F)                                                                               \
    F("addImage", js_cocos2dx_TextureCache_addImage,                                                                \
      (Overloaded<Candidate<JSB_MEMBER(TextureCache, addImage, Texture2D*(Image*, const std::string&))>,            \
                  Candidate<JSB_MEMBER(TextureCache, addImage, Texture2D*(const std::string&))>>))                  \
    F("addImageAsync", js_cocos2dx_TextureCache_addImageAsync, (Method<&TextureCache::addImageAsync>))              \
    F("getTextureForKey", js_cocos2dx_TextureCache_getTextureForKey, (Method<&TextureCache::getTextureForKey>))     \
    F("reloadTexture", js_cocos2dx_TextureCache_reloadTexture, (Method<&TextureCache::reloadTexture>))              \
    F("removeTexture", js_cocos2dx_TextureCache_removeTexture, (Method<&TextureCache::removeTexture>))              \
    F("removeTextureForKey", js_cocos2dx_TextureCache_removeTextureForKey,                                          \
      (Method<&TextureCache::removeTextureForKey>))                                                                 \
    F("removeAllTextures", js_cocos2dx_TextureCache_removeAllTextures, (Method<&TextureCache::removeAllTextures>))  \
    F("removeUnusedTextures", js_cocos2dx_TextureCache_removeUnusedTextures,                                        \
      (Method<&TextureCache::removeUnusedTextures>))                                                                \
    F("getCachedTextureInfo", js_cocos2dx_TextureCache_getCachedTextureInfo,                                        \
      (Method<&TextureCache::getCachedTextureInfo>))                                                                \
    F("getDescription", js_cocos2dx_TextureCache_getDescription, (Method<&TextureCache::getDescription>))           \
    F("unbindImageAsync", js_cocos2dx_TextureCache_unbindImageAsync, (Method<&TextureCache::unbindImageAsync>))     \
    F("unbindAllImageAsync", js_cocos2dx_TextureCache_unbindAllImageAsync,                                          \
      (Method<&TextureCache::unbindAllImageAsync>))                                                                 \
    F("waitForQuit", js_cocos2dx_TextureCache_waitForQuit, (Method<&TextureCache::waitForQuit>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TextureCache, TextureCache)
JSB_DEFINE_CLASS(js_cocos2dx, TextureCache, "TextureCache", TextureCache, "cocos2d::TextureCache", jsb::noParent,
                 js_cocos2dx_TextureCache_constructor, JSB_TEXTURECACHE_FUNCTIONS, JSB_NO_FUNCTIONS)

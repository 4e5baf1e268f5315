// "SpriteFrameCache": sprite frames by name, from sheet files.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/Texture2D.h"

namespace {

using cocos2d::SpriteFrame;
using cocos2d::SpriteFrameCache;
using cocos2d::Texture2D;
using namespace jsb;

// A sheet given as a script's text keeps its lone surrogates, which the
// reader refuses as it does in a file, never reading U+FFFD in their place.
void addFramesFromText(SpriteFrameCache* self, const ExactText& content, Texture2D* texture) {
    // The ExactText parameter is what asks for the exact conversion, which is why the row binds
    // this wrapper and not the engine member taking a plain string. The wrapper returns nothing,
    // so a script learns of a refused sheet only by looking up its frames afterwards.
    self->addSpriteFramesWithFileContent(content.text, texture);
}

// Takes the text the same way as addFramesFromText, so that one sheet reads identically when its
// frames are added and when they are removed. No texture is needed, as the frames to drop are
// found by the names in the text.
void removeFramesInText(SpriteFrameCache* self, const ExactText& content) {
    self->removeSpriteFramesFromFileContent(content.text);
}

} // namespace

// Some script names differ from the engine's: addSpriteFrames calls addSpriteFramesWithFile and
// getSpriteFrame calls getSpriteFrameByName. For addSpriteFrames the argument count alone does not
// settle the choice: ("a.plist") fits the first candidate, but ("a.plist", texture) and
// ("a.plist", "a.png") both have two arguments and differ only in the type of the second. The two
// text rows bind free functions whose first parameter is the cache, which Method accepts just like
// a member.
#define JSB_SPRITEFRAMECACHE_FUNCTIONS(F)                                                                           \
    F("addSpriteFramesWithFileContent", js_cocos2dx_SpriteFrameCache_addSpriteFramesWithFileContent,                \
      (Method<&addFramesFromText>))                                                                                 \
    F("addSpriteFrame", js_cocos2dx_SpriteFrameCache_addSpriteFrame, (Method<&SpriteFrameCache::addSpriteFrame>))   \
    F("addSpriteFrames", js_cocos2dx_SpriteFrameCache_addSpriteFramesWithFile,                                      \
      (Overloaded<                                                                                                  \
          Candidate<JSB_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&))>,               \
          Candidate<JSB_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, Texture2D*))>,   \
          Candidate<JSB_MEMBER(SpriteFrameCache, addSpriteFramesWithFile,                                           \
                               void(const std::string&, const std::string&))>>))                                    \
    F("getSpriteFrame", js_cocos2dx_SpriteFrameCache_getSpriteFrameByName,                                          \
      (Method<&SpriteFrameCache::getSpriteFrameByName>))                                                            \
    F("removeSpriteFramesFromFile", js_cocos2dx_SpriteFrameCache_removeSpriteFramesFromFile,                        \
      (Method<&SpriteFrameCache::removeSpriteFramesFromFile>))                                                      \
    F("init", js_cocos2dx_SpriteFrameCache_init, (Method<&SpriteFrameCache::init>))                                 \
    F("removeSpriteFrames", js_cocos2dx_SpriteFrameCache_removeSpriteFrames,                                        \
      (Method<&SpriteFrameCache::removeSpriteFrames>))                                                              \
    F("removeUnusedSpriteFrames", js_cocos2dx_SpriteFrameCache_removeUnusedSpriteFrames,                            \
      (Method<&SpriteFrameCache::removeUnusedSpriteFrames>))                                                        \
    F("removeSpriteFramesFromFileContent", js_cocos2dx_SpriteFrameCache_removeSpriteFramesFromFileContent,          \
      (Method<&removeFramesInText>))                                                                                \
    F("removeSpriteFrameByName", js_cocos2dx_SpriteFrameCache_removeSpriteFrameByName,                              \
      (Method<&SpriteFrameCache::removeSpriteFrameByName>))                                                         \
    F("isSpriteFramesWithFileLoaded", js_cocos2dx_SpriteFrameCache_isSpriteFramesWithFileLoaded,                    \
      (Method<&SpriteFrameCache::isSpriteFramesWithFileLoaded>))                                                    \
    F("removeSpriteFramesFromTexture", js_cocos2dx_SpriteFrameCache_removeSpriteFramesFromTexture,                  \
      (Method<&SpriteFrameCache::removeSpriteFramesFromTexture>))

// getInstance is how a script reaches the cache. After destroyInstance the next getInstance builds
// a new, empty cache, so frames must be loaded again before they can be found by name.
#define JSB_SPRITEFRAMECACHE_STATICS(F)                                                                             \
    F("destroyInstance", js_cocos2dx_SpriteFrameCache_destroyInstance, (Static<&SpriteFrameCache::destroyInstance>)) \
    F("getInstance", js_cocos2dx_SpriteFrameCache_getInstance, (Static<&SpriteFrameCache::getInstance>))

// No JSB_DEFINE_CONSTRUCTOR, root name or "ctor" row exists for this class, since the engine owns
// its single instance. The shared refusingConstructor stands where other classes pass their own.
JSB_DEFINE_CLASS(js_cocos2dx, SpriteFrameCache, "SpriteFrameCache", SpriteFrameCache, "cocos2d::SpriteFrameCache",
                 jsb::noParent, refusingConstructor, JSB_SPRITEFRAMECACHE_FUNCTIONS, JSB_SPRITEFRAMECACHE_STATICS)

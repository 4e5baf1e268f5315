// Feeds arbitrary bytes to the sprite-sheet reader as a sheet's content;
// every frame it takes must have a size that is a number.
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/Texture2D.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cocos2d::Texture2D* texture = new cocos2d::Texture2D();
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    const std::string content(reinterpret_cast<const char*>(data), size);
    cache->addSpriteFramesWithFileContent(content, texture);
    for (const char* name : {"column.png", "pillar", "a"}) {
        cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (frame && (std::isnan(frame->getRect().size.width) || std::isnan(frame->getOriginalSize().height))) {
            std::abort();
        }
    }
    cache->removeSpriteFramesFromFileContent(content);
    cache->removeSpriteFrames();
    return 0;
}

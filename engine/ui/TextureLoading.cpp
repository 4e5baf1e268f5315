/*
 * Loads a picture by name into a plain or a nine-slice sprite, from the sprite-frame cache for
 * PLIST names and from a file otherwise. Both overloads reset the renderer when nothing loads, so
 * an earlier picture does not linger.
 */
#include "ui/TextureLoading.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"
#include "ui/Scale9Sprite.h"

namespace cocos2d {
namespace ui {

bool loadTextureInto(Sprite* renderer, const std::string& name, TextureResType type) {
    if (!name.empty() && type == TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            renderer->setSpriteFrame(frame);
            return true;
        }
    } else if (!name.empty()) {
        if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name)) {
            renderer->initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
            return true;
        }
    }
    // Reached alike by an empty name, an unknown frame and a file that gave no texture.
    renderer->initWithTexture(nullptr, Rect(), false);
    return false;
}

bool loadTextureInto(Scale9Sprite* renderer, const std::string& name, TextureResType type) {
    // The empty name is tested first, so neither loader sees it.
    const bool loaded = !name.empty() && (type == TextureResType::PLIST ? renderer->initWithSpriteFrameName(name)
                                                                        : renderer->initWithFile(name));
    if (!loaded) renderer->init();
    return loaded;
}

} // namespace ui
} // namespace cocos2d

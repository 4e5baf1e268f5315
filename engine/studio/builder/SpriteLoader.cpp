/*
 * Builds sprites for builder files: the node starts without a picture, and its frame, flips and
 * blend function are set from properties as they arrive.
 */
#include "studio/builder/SpriteLoader.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"

namespace cocosbuilder {

cocos2d::Node* SpriteLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::Sprite::create(); }

void SpriteLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                              CCBReader* reader) {
    auto* sprite = static_cast<cocos2d::Sprite*>(node);
    const std::string& name = property.name;
    if (name == "displayFrame" && property.type == PropertyType::SPRITEFRAME) {
        // If the object is missing or not a sprite frame, the sprite is left as it was and the
        // base loader is not asked.
        if (auto* frame = dynamic_cast<cocos2d::SpriteFrame*>(property.object.get())) sprite->setSpriteFrame(frame);
    } else if (name == "flip" && property.type == PropertyType::FLIP) {
        // One property holds both flips, horizontal first.
        sprite->setFlippedX(property.flag(0));
        sprite->setFlippedY(property.flag(1));
    } else if (name == "blendFunc" && property.type == PropertyType::BLEND_MODE) {
        sprite->setBlendFunc(blendOf(property));
    } else {
        NodeLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder

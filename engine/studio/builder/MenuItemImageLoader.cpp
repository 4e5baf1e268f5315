/*
 * Builds image menu items for builder files: sprite frames are set here for each state, and other
 * properties go up through MenuItemLoader to NodeLoader.
 */
#include "studio/builder/MenuItemImageLoader.h"

#include "2d/MenuItemImage.h"
#include "2d/SpriteFrame.h"

namespace cocosbuilder {

cocos2d::Node* MenuItemImageLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::MenuItemImage::create(); }

void MenuItemImageLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                                           CCBReader* reader) {
    auto* item = static_cast<cocos2d::MenuItemImage*>(node);
    // The cast gives null for a missing object or one that is not a sprite frame; the item then
    // keeps the frame it had, and the property still counts as handled.
    auto* frame = dynamic_cast<cocos2d::SpriteFrame*>(property.object.get());
    const bool isFrame = property.type == PropertyType::SPRITEFRAME;
    if (isFrame && property.name == "normalSpriteFrame") {
        if (frame) item->setNormalSpriteFrame(frame);
    } else if (isFrame && property.name == "selectedSpriteFrame") {
        if (frame) item->setSelectedSpriteFrame(frame);
    } else if (isFrame && property.name == "disabledSpriteFrame") {
        if (frame) item->setDisabledSpriteFrame(frame);
    } else {
        MenuItemLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder

/*
 * Builds colour layers for builder files, handling only the blend function itself.
 */
#include "studio/builder/LayerColorLoader.h"

#include "2d/LayerColor.h"

namespace cocosbuilder {

cocos2d::Node* LayerColorLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::LayerColor::create(); }

void LayerColorLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                              CCBReader* reader) {
    auto* layer = static_cast<cocos2d::LayerColor*>(node);
    if (property.name == "blendFunc" && property.type == PropertyType::BLEND_MODE) {
        layer->setBlendFunc(blendOf(property));
    } else {
        // LayerLoader has no handler of its own, so this reaches NodeLoader, whose "color" and
        // "opacity" branches set the layer's colour.
        LayerLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder

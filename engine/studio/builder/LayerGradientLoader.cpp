/*
 * Builds gradient layers for builder files: the two end colours, their opacities, the direction
 * and the blend function are set here, the rest by the base loaders.
 */
#include "studio/builder/LayerGradientLoader.h"

#include "2d/LayerGradient.h"

namespace cocosbuilder {

cocos2d::Node* LayerGradientLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::LayerGradient::create(); }

void LayerGradientLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                              CCBReader* reader) {
    auto* layer = static_cast<cocos2d::LayerGradient*>(node);
    const std::string& name = property.name;
    // A known name with an unexpected type falls to the last branch, where the base has no such
    // name and ignores it.
    if (name == "startColor" && property.type == PropertyType::COLOR3) {
        layer->setStartColor(colourOf(property));
    } else if (name == "endColor" && property.type == PropertyType::COLOR3) {
        layer->setEndColor(colourOf(property));
    } else if (name == "startOpacity" && property.type == PropertyType::BYTE) {
        // The cast keeps the low eight bits: 255 stays 255, but 256 would become 0.
        layer->setStartOpacity(static_cast<uint8_t>(property.integer(0)));
    } else if (name == "endOpacity" && property.type == PropertyType::BYTE) {
        layer->setEndOpacity(static_cast<uint8_t>(property.integer(0)));
    } else if (name == "vector") {
        // The two numbers are x and y; the type is not checked.
        layer->setVector({property.number(0), property.number(1)});
    } else if (name == "blendFunc" && property.type == PropertyType::BLEND_MODE) {
        layer->setBlendFunc(blendOf(property));
    } else {
        LayerLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder

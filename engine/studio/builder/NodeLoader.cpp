/*
 * Turns the property records of one node into calls on that node. parseProperties reads the
 * records in file order and hands each to the virtual onHandleProperty, so a derived loader sees
 * it first and NodeLoader's own version comes last. Positions and sizes are resolved here against
 * the parent's container size. The reader holds the read position and the failure state, so the
 * calls must follow the file's order.
 */
#include "studio/builder/NodeLoader.h"

#include "2d/Node.h"
#include "studio/builder/CCBAnimationManager.h"
#include "studio/builder/CCBPlacement.h"
#include "studio/builder/CCBReader.h"

namespace cocosbuilder {

cocos2d::Node* NodeLoader::loadNode(cocos2d::Node* parent, CCBReader* reader) { return createNode(parent, reader); }

cocos2d::Node* NodeLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::Node::create(); }

void NodeLoader::parseProperties(cocos2d::Node* node, cocos2d::Node* parent, CCBReader* reader) {
    const uint32_t count = reader->readPropertyCount();
    for (uint32_t i = 0; i < count && !reader->failed(); ++i) {
        CCBProperty property;
        // Properties applied before a failed read stay on the node.
        if (!reader->readProperty(property)) return;
        // Properties of the other platforms are not this one's.
        if (property.platform != Platform::ALL) continue;
        // The raw property is recorded before it is handled, even if no loader knows its name.
        reader->recordBaseValue(node, property);
        onHandleProperty(node, parent, property, reader);
    }
}

void NodeLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                                  CCBReader* reader) {
    const std::string& name = property.name;
    // Looked up from the parent, not the node, because relative positions and sizes refer to the
    // space around the node.
    const cocos2d::Size& container = reader->getAnimationManager()->getContainerSize(parent);
    if (name == "position" && property.type == PropertyType::POSITION) {
        // The third value says how the first two are measured.
        node->setPosition(absolutePosition({property.number(0), property.number(1)},
                                           static_cast<PositionType>(property.integer(2)), container));
    } else if (name == "contentSize" && property.type == PropertyType::SIZE) {
        node->setContentSize(absoluteSize({property.number(0), property.number(1)},
                                          static_cast<SizeType>(property.integer(2)), container));
    } else if (name == "anchorPoint") {
        node->setAnchorPoint({property.number(0), property.number(1)});
    } else if (name == "scale" && property.type == PropertyType::SCALE_LOCK) {
        const auto type = static_cast<ScaleType>(property.integer(2));
        // Both axes share the one scale type in the third value.
        node->setScaleX(absoluteScale(property.number(0), type));
        node->setScaleY(absoluteScale(property.number(1), type));
    } else if (name == "rotation") {
        node->setRotation(property.number(0));
    } else if (name == "skew") {
        node->setSkewX(property.number(0));
        node->setSkewY(property.number(1));
    } else if (name == "tag") {
        node->setTag(property.integer(0));
    } else if (name == "visible") {
        node->setVisible(property.flag(0));
    } else if (name == "ignoreAnchorPointForPosition") {
        node->ignoreAnchorPointForPosition(property.flag(0));
    } else if (name == "color" && property.type == PropertyType::COLOR3) {
        node->setColor(colourOf(property));
    } else if (name == "opacity" && property.type == PropertyType::BYTE) {
        // One byte: values outside 0 to 255 would wrap.
        node->setOpacity(static_cast<uint8_t>(property.integer(0)));
    }
}

} // namespace cocosbuilder

/*
 * Handles the properties menu items share, between the item loaders derived from it and
 * NodeLoader.
 */
#include "studio/builder/MenuItemLoader.h"

#include "2d/MenuItem.h"
#include "studio/builder/CCBReader.h"

namespace cocosbuilder {

void MenuItemLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                                      CCBReader* reader) {
    auto* item = static_cast<cocos2d::MenuItem*>(node);
    if (property.name == "block" && property.type == PropertyType::BLOCK) {
        // The reader makes the connection, so the item is handed over with the raw property
        // instead of being set here.
        reader->connectMenuItemBlock(item, property);
    } else if (property.name == "isEnabled" && property.type == PropertyType::CHECK) {
        item->setEnabled(property.flag(0));
    } else {
        NodeLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder

/*
 * Declares the menu loader, which changes only the node made, not the property handling.
 */
#pragma once

#include "studio/builder/LayerLoader.h"

namespace cocosbuilder {

// Menus (CCMenu).
class MenuLoader : public LayerLoader {
public:
    CCB_LOADER_FACTORY(MenuLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
};

} // namespace cocosbuilder

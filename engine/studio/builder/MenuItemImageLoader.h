#pragma once

#include "studio/builder/MenuItemLoader.h"

namespace cocosbuilder {

// Image menu items (CCMenuItemImage): a sprite frame for each state.
class MenuItemImageLoader : public MenuItemLoader {
public:
    CCB_LOADER_FACTORY(MenuItemImageLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder

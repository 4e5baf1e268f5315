#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// What every menu item takes: its block (the selector it calls) and whether
// it is enabled. Subclasses make the items.
class MenuItemLoader : public NodeLoader {
protected:
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder

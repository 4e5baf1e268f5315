#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// Layers (CCLayer); their input switches are the script's to set.
class LayerLoader : public NodeLoader {
public:
    CCB_LOADER_FACTORY(LayerLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
};

} // namespace cocosbuilder

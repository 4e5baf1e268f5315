#pragma once

#include "studio/builder/LayerLoader.h"

// The loader that readers made by "_Reader.create()" use for nodes of the
// empty class name: a layer loader whose nodes are script callback proxies.
class JSLayerLoader : public cocosbuilder::LayerLoader {
public:
    // A new loader, autoreleased; null when it cannot be made.
    static JSLayerLoader* createLoader();

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, cocosbuilder::CCBReader* reader) override;
};

/*
 * Declares the loader that adds a blend function to what layers already take from their base
 * loaders.
 */
#pragma once

#include "studio/builder/LayerLoader.h"

namespace cocosbuilder {

// Colour layers (CCLayerColor).
class LayerColorLoader : public LayerLoader {
public:
    // The result is autoreleased, so a caller keeping it must retain it.
    CCB_LOADER_FACTORY(LayerColorLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder

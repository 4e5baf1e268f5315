/*
 * Declares the sprite loader, which takes the frame, flip and blend properties itself and leaves
 * the others to NodeLoader.
 */
#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// Sprites (CCSprite).
class SpriteLoader : public NodeLoader {
public:
    CCB_LOADER_FACTORY(SpriteLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder

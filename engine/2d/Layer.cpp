/*
 * Makes a node that takes the window's size when init runs and is positioned by its bottom left
 * corner, while its anchor for scaling and rotation is the middle.
 */
#include "2d/Layer.h"

#include "2d/CreateInitialised.h"
#include "app/Director.h"

namespace cocos2d {

Layer* Layer::create() { return createInitialised<Layer>(&Layer::init); }

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Layer::getDescription() const { return "<Layer | Tag = " + std::to_string(getTag()) + ">"; }

__LayerRGBA* __LayerRGBA::create() { return createInitialised<__LayerRGBA>(&__LayerRGBA::init); }

} // namespace cocos2d

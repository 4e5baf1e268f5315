#include "2d/Layer.h"

#include "app/Director.h"

namespace cocos2d {

namespace {

template <class T>
T* createInitialised() {
    auto* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

} // namespace

Layer* Layer::create() { return createInitialised<Layer>(); }

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Layer::getDescription() const { return "<Layer | Tag = " + std::to_string(getTag()) + ">"; }

__LayerRGBA* __LayerRGBA::create() { return createInitialised<__LayerRGBA>(); }

} // namespace cocos2d

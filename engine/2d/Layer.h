#pragma once

#include "2d/Node.h"

namespace cocos2d {

// Groups the contents of a scene: the window's size, placed by its corner.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    bool init() override;
    std::string getDescription() const override;
};

// The legacy coloured layer: a layer (colour and opacity are every node's).
class __LayerRGBA : public Layer {
public:
    static __LayerRGBA* create();
};

} // namespace cocos2d

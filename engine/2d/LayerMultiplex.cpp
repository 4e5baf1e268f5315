#include "2d/LayerMultiplex.h"

#include "2d/CreateInitialised.h"
#include "base/Log.h"

namespace cocos2d {

LayerMultiplex* LayerMultiplex::create() { return createWithArray(Vector<Layer*>()); }

LayerMultiplex* LayerMultiplex::createWithLayer(Layer* layer) {
    Vector<Layer*> layers;
    if (layer) layers.pushBack(layer);
    return createWithArray(layers);
}

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& layers) {
    return createInitialised<LayerMultiplex>(&LayerMultiplex::initWithArray, layers);
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& layers) {
    if (!Layer::init()) return false;
    // A second init lets go of the layers of the first.
    if (enabledLayer_ < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(enabledLayer_)]) {
        removeChild(layers_[static_cast<size_t>(enabledLayer_)], true);
    }
    for (Layer* layer : layers_) {
        if (layer) unlinkNode(layer);
    }
    layers_.clear();
    for (Layer* layer : layers) addLayer(layer);
    enabledLayer_ = 0;
    if (!layers_.empty() && layers_[0]) show(0);
    return true;
}

// The layers are linked, not only listed: a multiplex put under one of its
// hidden layers would make a loop that neither could leave, and is refused.
// The links go with the multiplex (a layer may be a multiplex holding a long
// chain of them).
void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer || !linkNode(layer, LinkRole::kHeld, {"LayerMultiplex", "layer"})) return;
    layers_.push_back(layer);
}

bool LayerMultiplex::canSwitchTo(int index, const char* caller) const {
    if (index < 0 || static_cast<size_t>(index) >= layers_.size()) {
        log("LayerMultiplex::%s: no layer %d (it has %zu)", caller, index, layers_.size());
        return false;
    }
    if (!layers_[static_cast<size_t>(index)]) {
        log("LayerMultiplex::%s: layer %d was released", caller, index);
        return false;
    }
    return true;
}

// The layer shown is the multiplex's own drawing: it takes the camera mask.
void LayerMultiplex::show(int index) {
    enabledLayer_ = index;
    Layer* shown = layers_[static_cast<size_t>(index)];
    addChild(shown);
    drawAsOwn(shown);
}

void LayerMultiplex::switchTo(int index) {
    if (!canSwitchTo(index, "switchTo")) return;
    if (Layer* shown = layers_[static_cast<size_t>(enabledLayer_)]) removeChild(shown, true);
    show(index);
}

void LayerMultiplex::switchToAndReleaseMe(int index) {
    if (!canSwitchTo(index, "switchToAndReleaseMe")) return;
    if (index == enabledLayer_) {
        log("LayerMultiplex::switchToAndReleaseMe: layer %d is the one shown", index);
        return;
    }
    Layer*& shown = layers_[static_cast<size_t>(enabledLayer_)];
    if (shown) {
        removeChild(shown, true);
        unlinkNode(shown);
        shown = nullptr;
    }
    show(index);
}

} // namespace cocos2d

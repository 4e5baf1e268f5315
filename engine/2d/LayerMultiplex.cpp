#include "2d/LayerMultiplex.h"

#include "2d/CreateInitialised.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <utility>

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

// A second init lets go of the layers of the first. The scripts that hear
// the shown layer leave may add layers or show one: the layers are taken
// as they stand once no layer shows.
bool LayerMultiplex::initWithArray(const Vector<Layer*>& layers) {
    if (!Layer::init()) return false;
    const RefPtr<Node> keep(this);
    hideShown();
    std::vector<Layer*> old;
    old.swap(layers_);
    for (Layer* layer : layers) addLayer(layer);
    for (Layer* layer : old) {
        if (layer) held_.drop(layer);
    }
    enabledLayer_ = 0;
    showEnabled();
    return true;
}

// The layers are linked, not only listed: a multiplex put under one of its
// hidden layers would make a loop that neither could leave, and is refused.
// The links go with the multiplex (a layer may be a multiplex holding a long
// chain of them).
void LayerMultiplex::addLayer(Layer* layer) {
    if (layer && held_.add(layer)) layers_.push_back(layer);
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

Layer* LayerMultiplex::shownLayer() const {
    if (enabledLayer_ < 0 || static_cast<size_t>(enabledLayer_) >= layers_.size()) return nullptr;
    Layer* layer = layers_[static_cast<size_t>(enabledLayer_)];
    return layer && layer->getParent() == this ? layer : nullptr;
}

// Each removal runs scripts, which may show another layer meanwhile.
void LayerMultiplex::hideShown() {
    while (Layer* shown = shownLayer()) removeChild(shown, true);
}

// The layer shown is the multiplex's own drawing: it takes the camera mask.
// Its enter runs scripts, which may let go of it or show another.
void LayerMultiplex::show(int index) {
    enabledLayer_ = index;
    const RefPtr<Layer> shown(layers_[static_cast<size_t>(index)]);
    if (shown->getParent() != this) addChild(shown.get());
    drawAsOwn(shown.get());
}

// After the scripts that heard the shown layer leave: the layer asked for,
// when the multiplex still has it, in place of any that they showed; else
// the multiplex shows the layer they left it at.
void LayerMultiplex::showInstead(int index, const char* caller) {
    for (;;) {
        if (!canSwitchTo(index, caller)) {
            showEnabled();
            return;
        }
        Layer* shown = shownLayer();
        if (!shown || shown == layers_[static_cast<size_t>(index)]) break;
        removeChild(shown, true);
    }
    show(index);
}

// A layer that the scripts of an inner call showed while an outer call was
// taking it off is off once that call is over: the layer of the slot the
// multiplex is at shows again, when no other does.
void LayerMultiplex::showEnabled() {
    if (shownLayer() || enabledLayer_ < 0 || static_cast<size_t>(enabledLayer_) >= layers_.size()) return;
    if (layers_[static_cast<size_t>(enabledLayer_)]) show(enabledLayer_);
}

void LayerMultiplex::switchTo(int index) {
    if (!canSwitchTo(index, "switchTo")) return;
    const RefPtr<Node> keep(this);
    if (Layer* shown = shownLayer()) removeChild(shown, true);
    showInstead(index, "switchTo");
}

// The layer shown leaves its slot before it leaves the multiplex: the
// scripts that hear it leave find the slot empty.
void LayerMultiplex::switchToAndReleaseMe(int index) {
    if (!canSwitchTo(index, "switchToAndReleaseMe")) return;
    if (index == enabledLayer_) {
        log("LayerMultiplex::switchToAndReleaseMe: layer %d is the one shown", index);
        return;
    }
    const RefPtr<Node> keep(this);
    const auto slot = static_cast<size_t>(enabledLayer_);
    if (slot < layers_.size() && layers_[slot]) {
        const RefPtr<Layer> released(std::exchange(layers_[slot], nullptr));
        held_.drop(released.get());
        removeChild(released.get(), true);
    }
    showInstead(index, "switchToAndReleaseMe");
}

} // namespace cocos2d

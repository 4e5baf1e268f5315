#pragma once

#include "2d/HeldNodes.h"
#include "2d/Layer.h"

#include <vector>

namespace cocos2d {

// Shows one of its layers at a time (the first at the start). A layer given
// up by switchToAndReleaseMe leaves an empty slot; switching to an index
// outside the layers or to an empty slot is refused (logged). A switch or an
// init runs scripts (the layers' exits and enters), which may change the
// layers: it goes on with the layers as they stand after each, and a switch
// whose index no longer holds a layer then is refused (logged, naming the
// call). Whatever the scripts did, a call ends with the multiplex showing
// the layer of the slot it is left at, when that slot holds one.
class LayerMultiplex : public Layer {
public:
    static LayerMultiplex* create();
    static LayerMultiplex* createWithArray(const Vector<Layer*>& layers);
    static LayerMultiplex* createWithLayer(Layer* layer);

    virtual bool initWithArray(const Vector<Layer*>& layers);
    void addLayer(Layer* layer);
    void switchTo(int index);
    void switchToAndReleaseMe(int index);
    int getEnabledLayer() const { return enabledLayer_; }
    size_t getLayerCount() const { return layers_.size(); }

private:
    bool canSwitchTo(int index, const char* caller) const;
    // The layer shown (one of the layers, the multiplex's child), or null.
    Layer* shownLayer() const;
    void hideShown();
    void show(int index);
    void showInstead(int index, const char* caller);
    void showEnabled();

    std::vector<Layer*> layers_; // each held through held_
    HeldNodes held_{this, {"LayerMultiplex", "layer"}};
    int enabledLayer_ = 0;
};

} // namespace cocos2d

#pragma once

#include "2d/Layer.h"

#include <vector>

namespace cocos2d {

// Shows one of its layers at a time (the first at the start). A layer given
// up by switchToAndReleaseMe leaves an empty slot; switching to an index
// outside the layers or to an empty slot is refused (logged).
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
    void show(int index);

    std::vector<Layer*> layers_;
    int enabledLayer_ = 0;
};

} // namespace cocos2d

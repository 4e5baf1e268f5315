#pragma once

#include "base/Ref.h"
#include "base/Value.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// One tile layer of a tile map as the file describes it: its name, size in
// tiles, GIDs row by row from the top (flip bits kept), visibility, opacity,
// offset and properties.
class TMXLayerInfo : public Ref {
public:
    TMXLayerInfo() = default;

    void setProperties(ValueMap properties) { properties_ = std::move(properties); }
    ValueMap& getProperties() { return properties_; }

    std::string name;
    Size layerSize;
    std::vector<uint32_t> tiles;
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset;

private:
    ValueMap properties_;
};

} // namespace cocos2d

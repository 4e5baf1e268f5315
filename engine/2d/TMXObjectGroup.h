#pragma once

#include "base/Ref.h"
#include "base/Value.h"
#include "math/Vec2.h"

#include <string>

namespace cocos2d {

// A named group of objects of a tile map. Each object is a map of its
// attributes and properties; its "x" and "y" are in the map node's space (y
// up), its "points" (polygon) or "polylinePoints" (polyline) relative to
// that position, also y up.
class TMXObjectGroup : public Ref {
public:
    TMXObjectGroup() = default;

    const std::string& getGroupName() const { return groupName_; }
    void setGroupName(const std::string& name) { groupName_ = name; }
    const Vec2& getPositionOffset() const { return positionOffset_; }
    void setPositionOffset(const Vec2& offset) { positionOffset_ = offset; }
    // The property of that name; a value of no type when there is none.
    Value getProperty(const std::string& name) const;
    ValueMap& getProperties() { return properties_; }
    void setProperties(const ValueMap& properties) { properties_ = properties; }
    // The first object whose "name" is the one given; empty when none.
    ValueMap getObject(const std::string& name) const;
    ValueVector& getObjects() { return objects_; }
    void setObjects(const ValueVector& objects) { objects_ = objects; }

private:
    std::string groupName_;
    Vec2 positionOffset_;
    ValueMap properties_;
    ValueVector objects_;
};

} // namespace cocos2d

#pragma once

#include "2d/Node.h"
#include "2d/TMXObjectGroup.h"
#include "base/Value.h"
#include "base/Vector.h"

#include <string>

namespace cocos2d {

class TMXLayer;
class TMXMapInfo;

// A tile map node: one TMXLayer child per layer of the map, in file order,
// with the map's object groups and properties. A map whose text does not
// read makes nothing.
class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    TMXTiledMap() = default;

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);

    // The layer of that name, or null.
    TMXLayer* getLayer(const std::string& name) const;
    // The object group of that name, or null.
    TMXObjectGroup* getObjectGroup(const std::string& name) const;
    Vector<TMXObjectGroup*>& getObjectGroups() { return objectGroups_; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { objectGroups_ = groups; }
    Value getProperty(const std::string& name) const;
    ValueMap& getProperties() { return properties_; }
    void setProperties(const ValueMap& properties) { properties_ = properties; }
    // The properties of the tile of that GID; a value of no type when none.
    Value getPropertiesForGID(int gid) const;
    // Points `value` at the properties of that GID; false (and `value`
    // untouched) when the GID has none.
    bool getPropertiesForGID(int gid, Value** value);

    // Sizes beyond the map reader's limits are refused (TMXSizeCheck).
    const Size& getMapSize() const { return mapSize_; }
    void setMapSize(const Size& size);
    const Size& getTileSize() const { return tileSize_; }
    void setTileSize(const Size& size);
    int getMapOrientation() const { return mapOrientation_; }
    void setMapOrientation(int orientation) { mapOrientation_ = orientation; }

    std::string getDescription() const override;

private:
    bool buildWithMapInfo(TMXMapInfo* info);

    Size mapSize_;
    Size tileSize_;
    int mapOrientation_ = 0;
    Vector<TMXObjectGroup*> objectGroups_;
    ValueMap properties_;
    ValueMapIntKey tileProperties_;
};

} // namespace cocos2d

#pragma once

#include "2d/TMXLayerInfo.h"
#include "2d/TMXObjectGroup.h"
#include "2d/TMXTilesetInfo.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace cocos2d {

enum {
    TMXOrientationOrtho = 0,
    TMXOrientationHex = 1,
    TMXOrientationIso = 2,
};

// How the last layer's data was stored.
enum {
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// The element being read when parsing stopped (none after a whole map).
enum {
    TMXPropertyNone,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile,
};

// A tile map read from TMX text: orthogonal, isometric or hexagonal
// orientation, map-wide tile size and size in tiles, tilesets (inline or
// from TSX files), tile layers (CSV, <tile> elements or base64, plain, zlib
// or gzip), object groups and properties (kept as the file's text).
// Malformed or oversized text, a staggered map, layer data of the wrong
// length or a GID that no tileset holds make the reading members answer
// false and log why.
class TMXMapInfo : public Ref {
public:
    // Map sides past this many tiles, or more tiles than maxTiles, are
    // refused; so is a map whose layers hold more than maxMapTiles together.
    static constexpr int maxSide = 4096;
    static constexpr long maxTiles = 1L << 22;
    static constexpr long maxMapTiles = 4 * maxTiles;
    static constexpr int maxTileSide = 4096;

    static TMXMapInfo* create(const std::string& tmxFile);
    static TMXMapInfo* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    TMXMapInfo() = default;

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);
    // Reads a file (through FileUtils) or text into this description.
    bool parseXMLFile(const std::string& xmlFilename);
    bool parseXMLString(const std::string& xmlString);

    int getOrientation() const { return orientation_; }
    void setOrientation(int orientation) { orientation_ = orientation; }
    const Size& getMapSize() const { return mapSize_; }
    void setMapSize(const Size& size) { mapSize_ = size; }
    const Size& getTileSize() const { return tileSize_; }
    void setTileSize(const Size& size) { tileSize_ = size; }
    Vector<TMXLayerInfo*>& getLayers() { return layers_; }
    void setLayers(const Vector<TMXLayerInfo*>& layers) { layers_ = layers; }
    Vector<TMXTilesetInfo*>& getTilesets() { return tilesets_; }
    void setTilesets(const Vector<TMXTilesetInfo*>& tilesets) { tilesets_ = tilesets; }
    Vector<TMXObjectGroup*>& getObjectGroups() { return objectGroups_; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { objectGroups_ = groups; }
    int getParentElement() const { return parentElement_; }
    void setParentElement(int element) { parentElement_ = element; }
    int getParentGID() const { return parentGID_; }
    void setParentGID(int gid) { parentGID_ = gid; }
    int getLayerAttribs() const { return layerAttribs_; }
    void setLayerAttribs(int attribs) { layerAttribs_ = attribs; }
    bool isStoringCharacters() const { return storingCharacters_; }
    void setStoringCharacters(bool storing) { storingCharacters_ = storing; }
    ValueMap& getProperties() { return properties_; }
    void setProperties(const ValueMap& properties) { properties_ = properties; }
    ValueMapIntKey& getTileProperties() { return tileProperties_; }
    void setTileProperties(const ValueMapIntKey& properties) { tileProperties_ = properties; }
    const std::string& getTMXFileName() const { return tmxFileName_; }
    void setTMXFileName(const std::string& fileName) { tmxFileName_ = fileName; }
    const std::string& getCurrentString() const { return currentString_; }
    void setCurrentString(const std::string& text) { currentString_ = text; }
    const std::string& getResources() const { return resources_; }

private:
    void clear();
    bool readMap(const tinyxml2::XMLElement* map);
    bool readTileset(const tinyxml2::XMLElement* element, const std::string& folder, bool external);
    bool readTilesetBody(const tinyxml2::XMLElement* element, TMXTilesetInfo* tileset, const std::string& folder);
    bool readLayer(const tinyxml2::XMLElement* element);
    bool readObjectGroup(const tinyxml2::XMLElement* element);
    // The folder that relative names of the map resolve against.
    std::string baseFolder() const;

    int orientation_ = TMXOrientationOrtho;
    Size mapSize_;
    Size tileSize_;
    Vector<TMXLayerInfo*> layers_;
    Vector<TMXTilesetInfo*> tilesets_;
    Vector<TMXObjectGroup*> objectGroups_;
    int parentElement_ = TMXPropertyNone;
    int parentGID_ = 0;
    int layerAttribs_ = TMXLayerAttribNone;
    bool storingCharacters_ = false;
    ValueMap properties_;
    ValueMapIntKey tileProperties_;
    std::string tmxFileName_;
    std::string resources_;
    std::string currentString_;
};

} // namespace cocos2d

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

// Which columns of a hexagonal map are half a cell lower.
enum {
    TMXStaggerIndexOdd,
    TMXStaggerIndexEven,
};

// The order in which the tiles of an orthogonal map's layers are drawn, row
// by row: rows from the top or the bottom, each from the left or the right.
enum {
    TMXRenderOrderRightDown,
    TMXRenderOrderRightUp,
    TMXRenderOrderLeftDown,
    TMXRenderOrderLeftUp,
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
// (staggered by columns) orientation, render order, map-wide tile size and
// size in tiles, tilesets (inline or from TSX files), tile layers (CSV,
// <tile> elements or base64, plain, zlib or gzip), object groups and
// properties (kept as the file's text). Layers and object groups inside
// <group> elements (nested too) are read in document order, each with the
// offsets, opacities and visibility of its groups applied to its own. An infinite map's layers all cover the
// rectangle of tiles their chunks cover together, which becomes the map's
// size; its tile (0, 0) is that rectangle's top-left tile, and its objects
// are placed to match.
// Malformed or oversized text, a staggered map, a hexagonal map staggered
// by rows, layer data of the wrong length or a GID that no tileset holds
// make the reading members answer false and log why. A render order or
// stagger index the map editor does not know reads as its default
// (right-down, odd), logged.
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
    // Sizes beyond the limits above are refused (TMXSizeCheck).
    const Size& getMapSize() const { return mapSize_; }
    void setMapSize(const Size& size);
    const Size& getTileSize() const { return tileSize_; }
    void setTileSize(const Size& size);
    // The flat side of a hexagonal map's cells, in pixels (half the tile
    // width when the file does not give it).
    int getHexSideLength() const { return hexSideLength_; }
    void setHexSideLength(int length) { hexSideLength_ = length; }
    // TMXStaggerIndexOdd (also when the file does not say or names another) or TMXStaggerIndexEven.
    int getStaggerIndex() const { return staggerIndex_; }
    // One of the TMXRenderOrder values (right-down when the file does not say or names another).
    int getRenderOrder() const { return renderOrder_; }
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
    // What the groups around an element hand down to it: their offsets
    // summed (pixels, y down as in the file), their opacities multiplied and
    // their visibilities together.
    struct GroupSettings {
        Vec2 offset;
        float opacity = 1.0f;
        bool visible = true;
    };

    // The element's own offset, opacity and visibility within those of its groups.
    static GroupSettings applied(const tinyxml2::XMLElement* element, const GroupSettings& outer);

    void clear();
    bool readMap(const tinyxml2::XMLElement* map);
    // The map's size in tiles, and the file's tile at its top left.
    bool readArea(const tinyxml2::XMLElement* map);
    bool readOrientation(const tinyxml2::XMLElement* map);
    bool readHexagonalSide(const tinyxml2::XMLElement* map);
    // The tilesets, layers, object groups and groups under `parent`.
    bool readChildren(const tinyxml2::XMLElement* parent, const GroupSettings& group);
    bool readTileset(const tinyxml2::XMLElement* element, const std::string& folder, bool external);
    bool readTilesetBody(const tinyxml2::XMLElement* element, TMXTilesetInfo* tileset, const std::string& folder);
    bool readTilesetImage(const tinyxml2::XMLElement* image, TMXTilesetInfo* tileset, const std::string& folder);
    bool readLayer(const tinyxml2::XMLElement* element, const GroupSettings& group);
    bool readObjectGroup(const tinyxml2::XMLElement* element, const GroupSettings& group);
    // Where the file's tile at the map's top left sits in object coordinates.
    Vec2 objectOrigin() const;
    // The folder that relative names of the map resolve against.
    std::string baseFolder() const;

    int orientation_ = TMXOrientationOrtho;
    Size mapSize_;
    Size tileSize_;
    int hexSideLength_ = 0;
    int staggerIndex_ = TMXStaggerIndexOdd;
    int renderOrder_ = TMXRenderOrderRightDown;
    bool infinite_ = false;
    // The file's tile coordinates of the map's top-left tile (not 0 only
    // for infinite maps).
    long areaX_ = 0;
    long areaY_ = 0;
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

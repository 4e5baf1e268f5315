require("../../script-support/check.js");

var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function text(value) { return JSON.stringify(value); }
function p(x, y) { return {x: x, y: y}; }

// ---- descriptions ----
var info = cc.TMXMapInfo.create("map.tmx");
check("a description from a file", info instanceof cc.TMXMapInfo, true);
check("create with a missing file gives null", cc.TMXMapInfo.create("missing.tmx"), null);
check("createWithXML of text that is no map gives null", cc.TMXMapInfo.createWithXML("<map", ""), null);
check("orientation", info.getOrientation(), cc.TMX_ORIENTATION_ORTHO === undefined ? 0 : cc.TMX_ORIENTATION_ORTHO);
check("map size", text(info.getMapSize()), '{"width":4,"height":2}');
check("tile size", text(info.getTileSize()), '{"width":8,"height":8}');
check("map properties", info.getProperties().title, "four colours");
var tileProperties = info.getTileProperties();
check("tile properties of GIDs 5 and 12", Object.keys(tileProperties).sort().join(), "12,5");
check("a tile's property", tileProperties[12].solid, "true");
var layers = info.getLayers();
check("one layer", layers.length, 1);
check("its properties", layers[0].getProperties().depth, "2");
checkThrows("getLayers with one argument", function () { info.getLayers(1); },
            "js_cocos2dx_TMXMapInfo_getLayers : wrong number of arguments");
info.setLayers([layers[0], 7, layers[0]]);
check("setLayers leaves out what is no description", info.getLayers().length, 2);
checkThrows("setLayers with a string", function () { info.setLayers("no"); },
            "js_cocos2dx_TMXMapInfo_setLayers : Error processing arguments");
layers[0].setProperties(null);
check("setProperties with null empties them", Object.keys(layers[0].getProperties()).length, 0);
var numbered = info.getTilesets()[1];
check("a TSX tileset with margin and spacing", text(numbered.getRectForGID(12)),
      '{"x":55,"y":19,"width":16,"height":16}');
var group = info.getObjectGroups()[0];
check("object group", group.getGroupName(), "things");
check("group property", group.getProperty("kind"), "markers");
check("a missing property is null", group.getProperty("none"), null);
var spawn = group.getObject("spawn");
check("object position, y up", spawn.x + "," + spawn.y, "8,8");
check("polygon points", group.getObject("pond").points.length, 3);
check("objects", group.getObjects().length, 3);
var fresh = new cc.TMXMapInfo();
check("a constructed description reads text", fresh.initWithXML(cc.FileUtils.getInstance().getStringFromFile("map.tmx"), "."), true);
check("and finds its tilesets' files", fresh.getTilesets().length, 2);

// ---- the map node ----
var map = cc.TMXTiledMap.create("map.tmx");
check("a map node", map instanceof cc.TMXTiledMap, true);
check("create with a missing file gives null", cc.TMXTiledMap.create("missing.tmx"), null);
var layer = map.getLayer("ground");
check("its layer", layer instanceof cc.TMXLayer, true);
check("a missing layer is null", map.getLayer("sky"), null);
check("map property", map.getProperty("title"), "four colours");
check("object group of the map", map.getObjectGroup("things").getGroupName(), "things");
check("object groups of the map", map.getObjectGroups().length, 1);
check("properties for GID 5", map.getPropertiesForGID(5).name, "five");
check("properties for a GID without any", map.getPropertiesForGID(3), null);
check("the out-slot form answers whether there are any", map.getPropertiesForGID(12, layer), true);
check("and writes nothing into its second argument", layer.getLayerName(), "ground");
checkThrows("the out-slot form with a number", function () { map.getPropertiesForGID(12, 3); },
            "js_cocos2dx_TMXTiledMap_getPropertiesForGID : wrong number of arguments");
checkThrows("a GID that does not convert", function () { map.getPropertiesForGID("x"); },
            "js_cocos2dx_TMXTiledMap_getPropertiesForGID : wrong number of arguments");
check("layer size", text(layer.getLayerSize()), '{"width":4,"height":2}');
check("GID of a tile", layer.getTileGIDAt(p(0, 1)), 4);
check("its flip bits", layer.getTileFlagsAt(p(0, 1)), 2147483648);
check("getTileFlagsAt declares two arguments", layer.getTileFlagsAt.length, 2);
checkThrows("getTileFlagsAt with a point that does not convert", function () { layer.getTileFlagsAt("x"); },
            "Error processing arguments");
checkThrows("getTileFlagsAt without a point", function () { layer.getTileFlagsAt(); }, "wrong number of arguments");
checkThrows("getTileGIDAt with a flags slot", function () { layer.getTileGIDAt(p(0, 0), 0); },
            "js_cocos2dx_TMXLayer_getTileGIDAt : Error processing arguments");
checkThrows("getTileGIDAt without a point", function () { layer.getTileGIDAt(); },
            "js_cocos2dx_TMXLayer_getTileGIDAt : wrong number of arguments: 0, was expecting 1");
check("a position outside the layer has no tile", layer.getTileGIDAt(p(4, 0)), 0);
check("nor flags", layer.getTileFlagsAt(p(-1, 0)), 0);
var tiles = layer.getTiles();
check("getTiles is a typed array of every tile", tiles instanceof Uint32Array && tiles.length, 8);
check("with the flip bits", tiles[4], 2147483652);
checkThrows("getTiles with an argument", function () { layer.getTiles(1); },
            "wrong number of arguments: 1, was expecting 0");
layer.setTileGID(2, p(1, 0), 0x40000000 | 0);
check("setTileGID passes the flags bit for bit", layer.getTileFlagsAt(p(1, 0)), 0x40000000);
layer.setTileGID(2, p(1, 0));
check("and the two-argument form clears them", layer.getTileFlagsAt(p(1, 0)), 0);
layer.setTileGID(3, p(9, 9));
check("setTileGID outside the layer changes nothing", layer.getTiles().length, 8);
layer.setTileGID(13, p(1, 0));
check("a GID outside the layer's tileset is refused", layer.getTileGIDAt(p(1, 0)), 2);
checkThrows("setTileGID with a GID that is no number", function () { layer.setTileGID("x", p(0, 0)); },
            "js_cocos2dx_TMXLayer_setTileGID : wrong number of arguments");
checkThrows("setTiles with anything", function () { layer.setTiles([1]); },
            "js_cocos2dx_TMXLayer_setTiles : Error processing arguments");
checkThrows("setTiles with nothing", function () { layer.setTiles(); },
            "js_cocos2dx_TMXLayer_setTiles : wrong number of arguments: 0, was expecting 1");
var sprite = layer.getTileAt(p(0, 0));
check("getTileAt gives the tile's sprite", sprite instanceof cc.Sprite, true);
check("the same one each time", layer.getTileAt(p(0, 0)), sprite);
check("no sprite where there is no tile", layer.getTileAt(p(2, 1)), null);
check("nor outside the layer", layer.getTileAt(p(0, 7)), null);
check("position of a tile", text(layer.getPositionAt(p(1, 0))), '{"x":8,"y":8}');
check("the layer's tileset", layer.getTileSet().getRectForGID(4).x, 8);
checkThrows("TMXLayer.create with a number first", function () { cc.TMXLayer.create(1, layers[0], info); },
            "js_cocos2dx_TMXLayer_create : Error processing arguments");
checkThrows("TMXLayer.create with a plain object", function () { cc.TMXLayer.create(numbered, {}, info); },
            "Invalid Native Object");
var own = cc.TMXLayer.create(info.getTilesets()[0], info.getLayers()[0], info);
check("a layer made from descriptions", own.getTileGIDAt(p(3, 0)), 4);
own.releaseMap();
check("after releaseMap there are no tiles", own.getTileGIDAt(p(3, 0)) + "/" + own.getTiles().length, "0/0");
own.setTileGID(1, p(0, 0));
own.removeTileAt(p(0, 0));
check("and writes change nothing", own.getTileAt(p(0, 0)), null);

// ---- other orientations ----
function positions(file, points) {
    var other = cc.TMXTiledMap.create(file).getLayer("ground");
    return points.map(function (p) { var at = other.getPositionAt(p); return at.x + "," + at.y; }).join(" ");
}
check("isometric positions", positions("iso.tmx", [p(0, 0), p(1, 1), p(3, 0)]), "12,8 12,0 24,-4");
check("hexagonal positions", positions("hex.tmx", [p(0, 0), p(1, 0), p(2, 1)]), "0,12 6,8 12,4");
check("every encoding reads the same tiles",
      ["elements.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx"].map(function (file) {
          return Array.prototype.join.call(cc.TMXTiledMap.create(file).getLayer("ground").getTiles());
      }).join(" | "), ["1,2,3,4,2147483652,1,0,2", "1,2,3,4,2147483652,1,0,2", "1,2,3,4,2147483652,1,0,2",
                       "1,2,3,4,2147483652,1,0,2"].join(" | "));

// ---- an atlas tile map from a Targa map ----
var atlas = cc.TileMapAtlas.create("tiles.png", "atlas.tga", 8, 8);
check("an atlas map", atlas instanceof cc.TileMapAtlas, true);
check("its size", text(atlas.getContentSize()), '{"width":16,"height":16}');
check("a tile's colour", atlas.getTileAt(p(1, 0)).r, 2);
check("outside the map", atlas.getTileAt(p(2, 0)).r, 0);
atlas.setTile({r: 1, g: 0, b: 0}, p(1, 1));
check("setTile changes a tile", atlas.getTileAt(p(1, 1)).r, 1);
atlas.setTile({r: 1, g: 0, b: 0}, p(0, 1));
check("but makes none where there is none", atlas.getTileAt(p(0, 1)).r, 0);
check("getTGAInfo gives null", atlas.getTGAInfo(), null);
checkThrows("setTGAInfo never converts", function () { atlas.setTGAInfo({}); },
            "js_cocos2dx_TileMapAtlas_setTGAInfo : Error processing arguments");
check("a missing map gives null", cc.TileMapAtlas.create("tiles.png", "missing.tga", 8, 8), null);
atlas.releaseMap();
check("after releaseMap every tile reads black", atlas.getTileAt(p(0, 0)).r, 0);

// ---- drawing: ten screen pixels per texel ----
layer.getTexture().setAliasTexParameters();
map.setPosition(100, 100);
map.setScale(10);
scene.addChild(map);
scene.scheduleOnce(function () {
    layer.setTileGID(3, p(1, 1));
    layer.setTileGID(4, p(2, 1), 0x60000000);
    layer.getTileAt(p(2, 1)).getTexture().setAliasTexParameters();
    layer.getTileAt(p(0, 1));
    layer.removeTileAt(p(3, 1));
    check("the changes are made after the first frame", layer.getTileGIDAt(p(3, 1)), 0);
    summary("tile maps");
}, 0);

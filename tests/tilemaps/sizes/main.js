// Sizes that scripts set on tile maps, their layers and descriptions: a size
// that is not a finite number within the map limits is refused with a log
// line and changes nothing, and the maps go on answering and drawing as
// before (the sanitizers watch every use of the sizes kept).
require("../../script-support/check.js");

var hexMap = cc.TMXTiledMap.create("../map/hex.tmx");
var flatMap = cc.TMXTiledMap.create("../map/map.tmx");
var hexLayer = hexMap.getLayer("ground");
var flatLayer = flatMap.getLayer("ground");
var scene = new cc.Scene();
scene.addChild(hexMap);
scene.addChild(flatMap);
cc.Director.getInstance().runWithScene(scene);

function text(size) { return JSON.stringify(size); }
function p(x, y) { return {x: x, y: y}; }

// A description lasts for the frame it is made in.
function description() { return cc.TMXMapInfo.create("../map/hex.tmx"); }

// What the layers answer, and a layer made from the description: every use
// of their sizes.
function layerAnswers() {
    return [hexLayer, flatLayer].map(function (layer) {
        var at = layer.getPositionAt(p(1, 1));
        return layer.getTileGIDAt(p(0, 0)) + "@" + at.x + "," + at.y;
    }).join(" ");
}
function answers(info) {
    var made = cc.TMXLayer.create(info.getTilesets()[0], info.getLayers()[0], info);
    return layerAnswers() + " " + made.getTileGIDAt(p(1, 0)) + "@" + made.getPositionAt(p(1, 0)).x;
}
var answered = answers(description());
var layersAnswered = layerAnswers();

var setters = [
    {name: "hex layer setLayerSize", target: function () { return hexLayer; }, get: "getLayerSize",
     set: "setLayerSize"},
    {name: "hex layer setMapTileSize", target: function () { return hexLayer; }, get: "getMapTileSize",
     set: "setMapTileSize"},
    {name: "layer setLayerSize", target: function () { return flatLayer; }, get: "getLayerSize", set: "setLayerSize"},
    {name: "layer setMapTileSize", target: function () { return flatLayer; }, get: "getMapTileSize",
     set: "setMapTileSize"},
    {name: "map setMapSize", target: function () { return hexMap; }, get: "getMapSize", set: "setMapSize"},
    {name: "map setTileSize", target: function () { return hexMap; }, get: "getTileSize", set: "setTileSize"},
    {name: "description setMapSize", target: description, get: "getMapSize", set: "setMapSize"},
    {name: "description setTileSize", target: description, get: "getTileSize", set: "setTileSize"}
];
var refused = [
    {width: NaN, height: 2}, {width: 2, height: NaN}, {width: 1e30, height: 1e30}, {width: Infinity, height: 1},
    {width: -Infinity, height: 1}, {width: -1, height: 2}, {width: 4097, height: 1}
];
var rows = [];
setters.forEach(function (setter) {
    refused.forEach(function (size) { rows.push({setter: setter, size: size}); });
});

// One row a frame: the size set, a layer laid out again, everything asked,
// and the frame drawn with whatever the setter kept.
function setRow(row) {
    var setter = row.setter, size = row.size, target = setter.target();
    var before = text(target[setter.get]());
    target[setter.set](size);
    if (target.setupTiles) target.setupTiles();
    check(setter.name + " refuses " + size.width + " x " + size.height, text(target[setter.get]()), before);
    check("and the maps answer as before", answers(target instanceof cc.TMXMapInfo ? target : description()),
          answered);
}

flatLayer.setLayerSize({width: 4096, height: 1025});
check("a layer of more tiles than the limit is refused", text(flatLayer.getLayerSize()), '{"width":4,"height":2}');

// Sizes within the limits are taken.
flatLayer.setLayerSize({width: 4096, height: 1024});
check("a layer size at the limit is taken", text(flatLayer.getLayerSize()), '{"width":4096,"height":1024}');
check("and its tiles past the array read as none", flatLayer.getTileGIDAt(p(4095, 1023)), 0);
flatLayer.setLayerSize({width: 4, height: 2});
hexLayer.setMapTileSize({width: 4096, height: 0});
check("a tile size at the limit is taken", text(hexLayer.getMapTileSize()), '{"width":4096,"height":0}');
hexLayer.setMapTileSize({width: 8, height: 8});
check("and the maps answer as before once set back", answers(description()), answered);

// The side length of a map that is not hexagonal is not used there; one
// past every tile reads as the default, and the layer turned hexagonal by a
// script lays its columns out with it.
var oddSide = cc.TMXTiledMap.createWithXML(
    '<map orientation="orthogonal" hexsidelength="-2147483648" width="2" height="1" tilewidth="8" tileheight="8">' +
    '<tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/>' +
    '</tileset><layer name="l" width="2" height="1"><data encoding="csv">1,2</data></layer></map>', "../map");
var turned = oddSide.getLayer("l");
turned.setLayerOrientation(cc.TMX_ORIENTATION_HEX === undefined ? 1 : cc.TMX_ORIENTATION_HEX);
check("a side length past the tile on an orthogonal map reads as half the tile", turned.getPositionAt(p(1, 0)).x, 6);

var next = 0;
scene.schedule(function () {
    if (next < rows.length) {
        setRow(rows[next++]);
        return;
    }
    if (next++ > rows.length) return;
    check("the maps draw after the refusals", layerAnswers(), layersAnswered);
    summary("script-set map sizes");
}, 0);

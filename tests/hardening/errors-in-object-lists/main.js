// The lists of engine objects (and of points) that skip what they cannot
// take: an element whose getter throws throws to the caller, and what the
// list would have replaced stays as it was.
require("../../script-support/check.js");
require("../conversion-errors.js");

var texture = cc.RenderTexture.create(4, 4).getSprite().getTexture();
var frame = cc.SpriteFrame.createWithTexture(texture, {x: 0, y: 0, width: 4, height: 4});
var step = cc.AnimationFrame.create(frame, 1, {});

var touches = new cc.EventTouch();
var menu = new cc.Menu();
var toggle = new cc.MenuItemToggle();
var toggled = new cc.MenuItem();
toggled.setTag(7);
toggle.setSubItems([toggled]);
var multiplex = new cc.LayerMultiplex();
var mapInfo = new cc.TMXMapInfo();
var tiledMap = new cc.TMXTiledMap();
var animation = cc.Animation.createWithSpriteFrames([frame], 0.1);
var node = new cc.Node();
var contour = new ccs.ContourData();
contour.vertextList = [{x: 1, y: 2}];
var textureData = new ccs.TextureData();
textureData.contourDataList = [new ccs.ContourData()];
function length(list) { return list.length; }

// Each native with a maker of the element it takes.
var natives = [
    ["EventTouch.setTouches", function (l) { touches.setTouches(l); }, function () { return new cc.Touch(); },
     function () { return length(touches.getTouches()); }],
    ["Sequence.create", function (l) { cc.Sequence.create(l); }, function () { return cc.DelayTime.create(1); }],
    ["Spawn.create", function (l) { cc.Spawn.create(l); }, function () { return cc.DelayTime.create(1); }],
    ["Menu.initWithArray", function (l) { menu.initWithArray(l); }, function () { return new cc.MenuItem(); },
     function () { return menu.getChildrenCount(); }],
    ["MenuItemToggle.setSubItems", function (l) { toggle.setSubItems(l); }, function () { return new cc.MenuItem(); },
     function () { return toggle.getSelectedItem().getTag(); }],
    ["LayerMultiplex.initWithArray", function (l) { multiplex.initWithArray(l); },
     function () { return new cc.Layer(); },
     function () { return multiplex.getChildrenCount(); }],
    ["TMXMapInfo.setLayers", function (l) { mapInfo.setLayers(l); }, function () { return new cc.TMXLayerInfo(); },
     function () { return length(mapInfo.getLayers()); }],
    ["TMXMapInfo.setTilesets", function (l) { mapInfo.setTilesets(l); },
     function () { return new cc.TMXTilesetInfo(); },
     function () { return length(mapInfo.getTilesets()); }],
    ["TMXMapInfo.setObjectGroups", function (l) { mapInfo.setObjectGroups(l); },
     function () { return new cc.TMXObjectGroup(); }, function () { return length(mapInfo.getObjectGroups()); }],
    ["TMXTiledMap.setObjectGroups", function (l) { tiledMap.setObjectGroups(l); },
     function () { return new cc.TMXObjectGroup(); }, function () { return length(tiledMap.getObjectGroups()); }],
    ["Animation.createWithSpriteFrames", function (l) { cc.Animation.createWithSpriteFrames(l, 0.1); },
     function () { return frame; }],
    ["Animation.createWithAnimationFrames", function (l) { cc.Animation.createWithAnimationFrames(l, 0.1, 1); },
     function () { return step; }],
    ["Animation.initWithSpriteFrames", function (l) { animation.initWithSpriteFrames(l, 0.1); },
     function () { return frame; }, function () { return length(animation.getFrames()); }],
    ["Animation.initWithAnimationFrames", function (l) { animation.initWithAnimationFrames(l, 0.1, 1); },
     function () { return step; }, function () { return length(animation.getFrames()); }],
    ["Animation.setFrames", function (l) { animation.setFrames(l); }, function () { return step; },
     function () { return length(animation.getFrames()); }],
    ["BuilderAnimationManager.setSequences", function (l) { new cc.BuilderAnimationManager().setSequences(l); },
     function () { return new cc.Node(); }],
    ["ActionManager.resumeTargets", function (l) { cc.Director.getInstance().getActionManager().resumeTargets(l); },
     function () { return node; }],
    ["ContourData.vertextList", function (l) { contour.vertextList = l; }, function () { return {x: 3, y: 4}; },
     function () { return contour.vertextList; }],
    ["TextureData.contourDataList", function (l) { textureData.contourDataList = l; },
     function () { return new ccs.ContourData(); }, function () { return length(textureData.contourDataList); }]
];

var rows = [];
natives.forEach(function (n) {
    rows.push({name: n[0] + " with a first element", read: n[3], call: function () {
        n[1](throwing.element([, n[2](), n[2]()], 0));
    }});
    rows.push({name: n[0] + " with a last element", read: n[3], call: function () {
        n[1](throwing.element([n[2](), n[2](), ], 2));
    }});
});
checkConversionErrors(rows);

// Plain lists still convert as before: what is no engine object is skipped.
touches.setTouches([new cc.Touch(), 5, null]);
check("a list with elements it skips", touches.getTouches().length, 1);
summary("errors-in-object-lists");

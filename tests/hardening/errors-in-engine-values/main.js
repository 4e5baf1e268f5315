// The engine-value converters (a value, a map, an int-keyed map, a vector,
// call arguments as a vector): a getter or Proxy trap that throws anywhere
// in the value, at any depth, throws to the caller and the call changes
// nothing.
require("../../script-support/check.js");
require("../conversion-errors.js");

var texture = cc.RenderTexture.create(4, 4).getSprite().getTexture();
var frame = cc.SpriteFrame.createWithTexture(texture, {x: 0, y: 0, width: 4, height: 4});
cc.SpriteFrameCache.getInstance().addSpriteFrame(frame, "dot");

// Maps whose reading throws: at the top, nested in a map and in a list,
// and through the traps of a Proxy.
var maps = [
    ["a getter", function () { return throwing.getter("lost", {keep: 1}); }],
    ["a nested getter", function () { return {keep: 1, inner: throwing.getter("lost", {keep: 2})}; }],
    ["a list's element", function () { return {keep: 1, list: throwing.element([1, 2], 0)}; }],
    ["a Proxy", function () { return throwing.proxy({keep: 1}); }],
    ["a nested Proxy", function () { return {keep: 1, inner: throwing.proxy({keep: 2})}; }]
];
// Lists whose reading throws.
var lists = [
    ["an element", function () { return throwing.element(["keep", 2], 1); }],
    ["a nested map", function () { return ["keep", throwing.getter("lost", {keep: 1})]; }],
    ["a nested Proxy", function () { return ["keep", throwing.proxy([1])]; }]
];

var rows = [];
function eachMap(name, call, read) {
    maps.forEach(function (m) {
        rows.push({name: name + " with " + m[0], call: function () { call(m[1]()); }, read: read});
    });
}
function eachList(name, call, read) {
    lists.forEach(function (l) {
        rows.push({name: name + " with " + l[0], call: function () { call(l[1]()); }, read: read});
    });
}

var animationFrame = cc.AnimationFrame.create(frame, 2, {old: "info"});
eachMap("AnimationFrame.setUserInfo", function (v) { animationFrame.setUserInfo(v); },
        function () { return animationFrame.getUserInfo(); });
eachMap("AnimationFrame.initWithSpriteFrame", function (v) { animationFrame.initWithSpriteFrame(frame, 5, v); },
        function () { return [animationFrame.getUserInfo(), animationFrame.getDelayUnits()]; });
eachMap("AnimationFrame.create", function (v) { cc.AnimationFrame.create(frame, 2, v); });

var configuration = cc.Configuration.getInstance();
configuration.setValue("k", "old");
eachMap("Configuration.setValue of a map", function (v) { configuration.setValue("k", v); },
        function () { return configuration.getValue("k"); });
eachList("Configuration.setValue of a list", function (v) { configuration.setValue("k", v); },
         function () { return configuration.getValue("k"); });
eachMap("Configuration.getValue's default", function (v) { configuration.getValue("absent", v); });

var builder = new cc.BuilderAnimationManager();
eachMap("BuilderAnimationManager.setBaseValue", function (v) { builder.setBaseValue(v, new cc.Node(), "position"); });

var layerInfo = new cc.TMXLayerInfo();
layerInfo.setProperties({old: 1});
eachMap("TMXLayerInfo.setProperties", function (v) { layerInfo.setProperties(v); },
        function () { return layerInfo.getProperties(); });
var map = new cc.TMXTiledMap();
map.setProperties({old: 1});
eachMap("TMXTiledMap.setProperties", function (v) { map.setProperties(v); },
        function () { return map.getProperties(); });
var layer = new cc.TMXLayer();
layer.setProperties({old: 1});
eachMap("TMXLayer.setProperties", function (v) { layer.setProperties(v); },
        function () { return layer.getProperties(); });
var group = new cc.TMXObjectGroup();
group.setProperties({old: 1});
group.setObjects([{old: 1}]);
eachMap("TMXObjectGroup.setProperties", function (v) { group.setProperties(v); },
        function () { return group.getProperties(); });
eachList("TMXObjectGroup.setObjects", function (v) { group.setObjects(v); },
         function () { return group.getObjects(); });
var mapInfo = new cc.TMXMapInfo();
mapInfo.setProperties({old: 1});
mapInfo.setTileProperties({7: {old: 1}});
eachMap("TMXMapInfo.setProperties", function (v) { mapInfo.setProperties(v); },
        function () { return mapInfo.getProperties(); });
eachMap("TMXMapInfo.setTileProperties", function (v) {
    mapInfo.setTileProperties({7: {old: 1}, 8: v});
}, function () { return mapInfo.getTileProperties(); });
rows.push({name: "TMXMapInfo.setTileProperties with a Proxy", call: function () {
    mapInfo.setTileProperties(throwing.proxy({7: 1}));
}, read: function () { return mapInfo.getTileProperties(); }});

var animations = cc.AnimationCache.getInstance();
eachMap("AnimationCache.addAnimationsWithDictionary", function (v) {
    animations.addAnimationsWithDictionary({animations: {walk: {frames: ["dot"], delay: 0.1}, run: v}}, "a.plist");
}, function () { return animations.getAnimation("walk") === null; });

var particles = new cc.ParticleSystem();
particles.initWithDictionary({maxParticles: 3, particleLifespan: 1});
eachMap("ParticleSystem.initWithDictionary", function (v) {
    particles.initWithDictionary({maxParticles: 9, particleLifespan: 2, extra: v});
}, function () { return particles.getTotalParticles(); });
eachMap("ParticleSystem.create", function (v) { cc.ParticleSystem.create({maxParticles: 9, extra: v}); });

var menu = new cc.Menu();
[1, 2, 3].forEach(function (i) {
    var item = new cc.MenuItem();
    item.setContentSize(10, 10);
    menu.addChild(item);
});
menu.alignItemsVertically();
function positions() {
    return menu.getChildren().map(function (item) { return [item.getPositionX(), item.getPositionY()]; });
}
eachMap("Menu.alignItemsInColumns", function (v) { menu.alignItemsInColumns(2, v); }, positions);
eachMap("Menu.alignItemsInRows", function (v) { menu.alignItemsInRows(2, v); }, positions);
eachList("Menu.alignItemsInColumns", function (v) { menu.alignItemsInColumns(2, v); }, positions);

checkConversionErrors(rows);

// Plain values still convert as before.
animationFrame.setUserInfo({keep: 1, list: [1, "a", true], inner: {b: false}});
check("a plain map", show(plain(animationFrame.getUserInfo())),
      '{"inner":{"b":false},"keep":1,"list":[1,"a",true]}');
configuration.setValue("k", ["keep", {a: 1}]);
check("a plain value", show(plain(configuration.getValue("k"))), '["keep",{"a":1}]');
summary("errors-in-engine-values");

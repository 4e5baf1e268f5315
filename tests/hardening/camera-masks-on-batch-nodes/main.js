require("../../script-support/check.js");

// Nodes that draw their own children (a sprite batch node, a tile map's
// layer) and a render texture beside a plain sprite, under a second camera
// of flag 2 moved 300 points left, so that whatever it draws shows 300
// pixels to the right. The nodes of the default mask show once, where the
// default camera draws them; those of mask 2 only where the second camera
// does. The first frames are captured (pixels.txt; frame y = 639 - world y).
var director = cc.Director.getInstance();
var size = director.getWinSize();
var scene = new cc.Scene();

var red = {x: 0, y: 0, width: 8, height: 8}, green = {x: 8, y: 0, width: 8, height: 8};
function tile(sprite, x, y) {
    sprite.setScale(8);
    sprite.setPosition(x, y);
    return sprite;
}
function batchNode(x, y, mask) {
    var batch = cc.SpriteBatchNode.create("tiles.png");
    batch.addChild(tile(cc.Sprite.createWithTexture(batch.getTexture(), green), x, y));
    batch.setCameraMask(mask);
    scene.addChild(batch);
}
function renderTexture(x, y, mask) {
    var texture = cc.RenderTexture.create(64, 64);
    texture.setPosition(x, y);
    texture.beginWithClear(1, 0, 1, 1);
    texture.end();
    texture.setCameraMask(mask);
    scene.addChild(texture);
}

scene.addChild(tile(cc.Sprite.create("tiles.png", red), 60, 100));
batchNode(160, 100, 1);
var map = cc.TMXTiledMap.create("map.tmx");
map.setScale(4);
map.setPosition(20, 200);
scene.addChild(map);
renderTexture(240, 100, 1);
batchNode(160, 300, 2);
renderTexture(240, 300, 2);

var second = cc.Camera.createOrthographic(size.width, size.height, -1024, 1024);
second.setCameraFlag(2);
second.setPosition(-300, 0);
scene.addChild(second);
director.runWithScene(scene);
log("camera masks drawn");

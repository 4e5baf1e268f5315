require("../frames.js");

// A node grid whose effect (a finished flip) mirrors its picture across the
// window holds a red square, a GLNode and a green square. Every frame, the GLNode's "draw"
// fills a render texture with the node grid's visit while the grid is
// capturing the frame's drawing of it: the grid cannot capture into its
// texture twice at once, so the visit inside draws the grid's children
// plainly into the render texture and leaves the grid's capture running.
// The frame's grid still shows both squares mirrored, nothing shows
// where they stand unmirrored, and what the scene draws after the grid (the texture,
// a yellow square) reaches the window. The last frame is captured
// (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function square(c, x, y) {
    var made = cc.LayerColor.create(c, 40, 40);
    made.setPosition(x, y);
    return made;
}
scene.addChild(cc.LayerColor.create(colour(128, 128, 128), 960, 640));

var nodeGrid = cc.NodeGrid.create();
scene.addChild(nodeGrid);
nodeGrid.runAction(cc.FlipX3D.create(0.01));

var target = cc.RenderTexture.create(200, 300);
target.setPosition(700, 400);
var filling = false;
var drawer = new cc.GLNode();
drawer.draw = function () {
    if (filling) return;
    filling = true;
    target.beginWithClear(0, 0, 255, 255);
    nodeGrid.visit();
    target.end();
    filling = false;
};
nodeGrid.addChild(square(colour(255, 0, 0), 100, 100));
nodeGrid.addChild(drawer);
nodeGrid.addChild(square(colour(0, 255, 0), 100, 200));
scene.addChild(target);
scene.addChild(square(colour(255, 255, 0), 800, 50));

atFrames({2: function () { log("drawn"); }});

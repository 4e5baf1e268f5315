require("../frames.js");

// Render textures drawn by a script: from a scheduled callback, and with the
// same calls from a GLNode's "draw" while the scene's render runs it, where
// the commands queued between begin and end are rendered at end as well.
// Each row shows the textures the calls drew, the callback's on the left:
// they match. The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var SIZE = 80;
// Holds the nodes only the script draws (a script's visit draws a node
// whatever its parent shows).
var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function square(c, size, x, y) {
    var made = cc.LayerColor.create(c, size, size);
    made.setPosition(x, y);
    unseen.addChild(made);
    return made;
}
// A red square in the middle and a green one in the bottom-left corner.
var middle = square(colour(255, 0, 0), 40, 20, 20);
var corner = square(colour(0, 255, 0), 10, 5, 5);
// Red where a stencil lets it through: the left half.
var stencil = cc.LayerColor.create(colour(255, 255, 255), SIZE / 2, SIZE);
var clip = cc.ClippingNode.create(stencil);
clip.addChild(cc.LayerColor.create(colour(255, 0, 0), SIZE, SIZE));
unseen.addChild(clip);

function texture(x, y) { return placedTexture(scene, SIZE, SIZE, x, y); }
// Row 1: one render texture.
function plain(target) {
    return function () {
        target.beginWithClear(0, 0, 255, 255);
        middle.visit();
        target.end();
    };
}
// Row 2: one render texture begun inside another.
function nested(outer, inner) {
    return function () {
        outer.beginWithClear(255, 255, 0, 255);
        inner.beginWithClear(0, 0, 255, 255);
        middle.visit();
        inner.end();
        corner.visit();
        outer.end();
    };
}
// Row 3: a render inside a render. The outer texture takes a GLNode, a
// clipping node and a square after them; the GLNode's draw, run by the
// outer render, draws the inner texture. `direct` draws the inner texture
// first, with no render around it.
function renderInRender(outer, inner, direct) {
    var fillInner = plain(inner);
    var gl = armedGLNode(fillInner);
    unseen.addChild(gl);
    return function () {
        if (direct) fillInner();
        gl.armed = !direct;
        outer.beginWithClear(255, 255, 255, 255);
        gl.visit();
        clip.visit();
        corner.visit();
        outer.end();
    };
}

var inCallback = [
    plain(texture(100, 560)),
    nested(texture(100, 400), texture(200, 400)),
    renderInRender(texture(100, 240), texture(200, 240), true),
    renderInRender(texture(350, 240), texture(450, 240), false),
];
var inSceneRender = [
    plain(texture(350, 560)),
    nested(texture(350, 400), texture(450, 400)),
    renderInRender(texture(600, 240), texture(700, 240), false),
];
var drawer = armedGLNode(function () {
    inSceneRender.forEach(function (draw) { draw(); });
    log("drawn inside the scene's render");
});
scene.addChild(drawer);

atFrames({
    2: function () {
        inCallback.forEach(function (draw) { draw(); });
        drawer.armed = true;
        log("drawn from a scheduled callback");
    },
});

require("../frames.js");

// A queued 3D draw binds the texture it was queued with when the render runs
// it. A GLNode's "draw" runs inside the render: one before the 3D draws
// (negative global z) lets go of the GL textures of a model and a billboard
// on the left, one after them (positive global z) of the same pair on the
// right. The captured frame (pixels.txt) shows both pairs with their
// textures.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function model(picture, x) {
    var made = jsb.Sprite3D.create("../../threed/depth/cube.obj");
    made.setTexture(picture);
    made.setPosition(x, 440);
    made.setScale(100);
    scene.addChild(made);
    return made;
}
function board(picture, x) {
    var made = jsb.BillBoard.create(picture);
    made.setPosition(x, 200);
    made.setScale(8);
    scene.addChild(made);
    return made;
}
function releaser(globalZ, textures) {
    var node = armedGLNode(function () {
        textures.forEach(function (texture) { texture.releaseGLTexture(); });
        log("released at global z " + globalZ);
    });
    node.setGlobalZOrder(globalZ);
    scene.addChild(node);
    return node;
}

var cache = director.getTextureCache();
model(cache.addImage("red.png"), 300);
model(cache.addImage("green.png"), 660);
var before = releaser(-1, [cache.addImage("red.png"), board("blue.png", 300).getTexture()]);
var after = releaser(1, [cache.addImage("green.png"), board("yellow.png", 660).getTexture()]);

atFrames({
    2: function () {
        before.armed = true;
        after.armed = true;
    },
});

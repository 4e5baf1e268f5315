require("../frames.js");

// A model's mesh draws are queued by its visit and run by the render after
// scripts have had their turn (a GLNode's "draw" runs inside the render, a
// script may visit a model itself). Each case makes the model again from its
// file or the model cache, or changes its meshes, while its draws are queued:
// the queued draws still draw what they were queued with.
var director = cc.Director.getInstance();
var model = "../../threed/depth/cube.obj";
var scene = new cc.Scene();

function cube() {
    var made = jsb.Sprite3D.create(model);
    made.setPosition(480, 320);
    made.setScale(100);
    return made;
}

// A GLNode whose "draw" runs `attack` on the model, in the render of the
// frame that arms it, before the 3D draws (which follow the negative global
// z); `arm` runs when the case is attacked.
function glNodeBefore(attack, arm) {
    return function (root) {
        var node = armedGLNode(function () { attack(made); });
        node.setGlobalZOrder(-1);
        root.addChild(node);
        var made = cube();
        root.addChild(made);
        return function () {
            if (arm) arm();
            node.armed = true;
        };
    };
}
function fromFile(made) { made.initWithFile(model); }
function fromCache(made) { made.loadFromCache(model); }

var cases = [
    {name: "a script draws a model and makes it again from its file", make: scriptVisits(cube, fromFile)},
    {name: "a script draws a model and makes it again from the cache", make: scriptVisits(cube, fromCache)},
    {name: "a GLNode's draw makes a model again from the cache before its draws", make: glNodeBefore(fromCache)},
    {
        name: "a GLNode's draw makes a model again from its file with the director paused",
        make: glNodeBefore(function (made) {
            fromFile(made);
            director.resume();
        }, function () { director.pause(); }),
    },
];

// Before any scene runs nothing renders: the draws queued in the first frame
// go with it, and the scene runs from the second.
var early = cube();
early.retain();
scene.retain();
atFrames({
    1: function () {
        early.visit();
        fromFile(early);
        early.release();
        director.runWithScene(scene);
        scene.release();
        log("attacked before any scene runs");
    },
});
attackInTurn(scene, cases);

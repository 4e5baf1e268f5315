require("../frames.js");

// Before any scene runs, nothing renders: what a script draws itself in a
// frame goes with the frame. A label and a skeleton are drawn in three
// frames, each time changed after their draws were queued, then a scene runs
// and draws them.
var director = cc.Director.getInstance();
var files = cc.FileUtils.getInstance();
var skeletonFolder = "../../spine/skeleton/";

// The test skeleton with one more attachment for its mesh slot: a fan of
// 300 vertices, more than the skeleton draws at first.
function skeletonWithLargeMesh() {
    var data = JSON.parse(files.getStringFromFile(skeletonFolder + "parts.json"));
    var vertices = [], uvs = [], triangles = [];
    for (var i = 0; i < 300; i++) {
        var angle = 2 * Math.PI * i / 300;
        vertices.push(40 * Math.cos(angle), 40 * Math.sin(angle));
        uvs.push(0.5 + 0.5 * Math.cos(angle), 0.5 + 0.5 * Math.sin(angle));
        if (i >= 2) triangles.push(0, i - 1, i);
    }
    data.skins["default"].mesh.large = {type: "mesh", path: "red", uvs: uvs, triangles: triangles, vertices: vertices};
    var path = files.getWritablePath() + "large-mesh.json";
    files.writeStringToFile(JSON.stringify(data), path);
    var made = new sp.Skeleton(path, skeletonFolder + "parts.atlas");
    made.setPosition(200, 200);
    return made;
}

var label = cc.Label.createWithSystemFont("Shadowed letters", "Arial", 24);
label.setPosition(240, 160);
label.enableShadow({r: 0, g: 0, b: 0, a: 255}, {width: 3, height: -3}, 0);
var skeleton = skeletonWithLargeMesh();
// Held across frames until the scene takes them.
label.retain();
skeleton.retain();

atFrames({
    1: function () {
        label.visit();
        skeleton.visit();
        label.disableEffect();
        skeleton.setBlendFunc({src: 1, dst: 1});
        skeleton.setAttachment("mesh", "large");
    },
    2: function () {
        label.visit();
        skeleton.visit();
        label.setString("Another text, longer than the one drawn first");
        skeleton.setAttachment("mesh", "tri");
    },
    3: function () {
        label.visit();
        label.enableShadow({r: 0, g: 0, b: 0, a: 255}, {width: 3, height: -3}, 0);
        log("drawn in three frames without a scene");
    },
    4: function () {
        var scene = new cc.Scene();
        scene.addChild(label);
        scene.addChild(skeleton);
        director.runWithScene(scene);
        label.release();
        skeleton.release();
    },
    6: function () { log("after the first scene's render"); },
});

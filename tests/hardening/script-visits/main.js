require("../frames.js");

// A script that draws nodes itself (visit or draw, inside a render texture's
// begin and end or not) queues commands that the frame's render runs later,
// and then lets go of the nodes before that render. The nodes were made in
// an earlier frame, so only their parents hold them.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function layerIn(parent) {
    var layer = cc.LayerColor.create(colour(200, 0, 0), 8, 8);
    parent.addChild(layer);
    return layer;
}

var visited, drawn, parent, child, grandchild, texture, snapshot;
atFrames({
    2: function () {
        visited = layerIn(scene);
        drawn = layerIn(scene);
        parent = new cc.Node();
        scene.addChild(parent);
        child = layerIn(parent);
        grandchild = layerIn(child);
        texture = cc.RenderTexture.create(16, 16);
        scene.addChild(texture);
        snapshot = layerIn(scene);
    },
    3: function () {
        visited.visit();
        visited.removeFromParent();

        drawn.draw();
        drawn.removeFromParent();

        parent.visit();
        grandchild.removeFromParent();
        child.removeFromParent();
        parent.removeFromParent();

        texture.begin();
        snapshot.visit();
        texture.end();
        snapshot.removeFromParent();
        log("drawn and let go");
    },
    5: function () {
        log("after the attack");
    },
});

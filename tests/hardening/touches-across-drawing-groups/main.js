require("../frames.js");

// A touch goes to the node whose colour shows where it lands, across
// drawing groups: a red square of global z 5 inside a clipping node of
// global z 0, and a green square of global z 1 beside the clipping node,
// drawn over the red where they overlap (the clipping node's drawing is a
// group at its own global z, whatever its children's). Each square claims
// the touches that land on it. The first touch lands on the overlap, the
// second on the red alone; the last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var red = cc.LayerColor.create({r: 255, g: 0, b: 0, a: 255}, 200, 200);
var green = cc.LayerColor.create({r: 0, g: 255, b: 0, a: 255}, 200, 200);
var stencil = cc.DrawNode.create();
stencil.drawSolidRect({x: 0, y: 0}, {x: 200, y: 200}, {r: 255, g: 255, b: 255, a: 255});
var clip = cc.ClippingNode.create(stencil);
clip.setPosition(100, 100);
scene.addChild(clip);
red.setGlobalZOrder(5);
clip.addChild(red);
green.setPosition(200, 200);
green.setGlobalZOrder(1);
scene.addChild(green);

function claimTouchesOn(node, name) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var point = node.convertToNodeSpace(touch.getLocation());
        if (point.x < 0 || point.y < 0 || point.x >= 200 || point.y >= 200) return false;
        log("touched " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}
claimTouchesOn(red, "red");
claimTouchesOn(green, "green");

atFrames({6: function () { log("done"); }});

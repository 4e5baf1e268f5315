require("../frames.js");

// A touch goes to the node whose colour shows where it lands, for nodes
// shown by a renderer of their own, whose global z is not theirs:
// - a render texture of global z 2 shows its red child through its sprite,
//   of global z 0; a blue square of global z 0 added after it is drawn over
//   the red: the touch on the overlap goes to the blue;
// - a render texture of global z -2 shows its red child through its sprite
//   at 0, over a blue square of global z -1: the touch there goes to the red;
// - a layout of global z -1 added after a blue square of global z 0 shows
//   its green background (at 0) over the square: the touch goes to the layout.
// Each node claims the touches that land in the rectangle where it shows.
// The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var touchCount = 0;

function claimTouchesIn(node, name, left, bottom, size) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = touch.getLocation();
        if (at.x < left || at.y < bottom || at.x >= left + size || at.y >= bottom + size) return false;
        touchCount++;
        log("touch " + touchCount + ": " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

function square(r, g, b, x, y) {
    var made = cc.LayerColor.create(colour(r, g, b), 200, 200);
    made.setPosition(x, y);
    return made;
}

// A render texture of 200 x 200 whose sprite shows it with its bottom left
// at (x, y), and a red child that fills it.
function textureWithRedChild(x, y, globalZ) {
    var texture = cc.RenderTexture.create(200, 200);
    texture.setPosition(x + 100, y + 100);
    texture.setAutoDraw(true);
    texture.setGlobalZOrder(globalZ);
    scene.addChild(texture);
    var red = square(255, 0, 0, 0, 0);
    texture.addChild(red);
    red.setPosition(texture.convertToNodeSpace({x: 0, y: 0}));
    claimTouchesIn(red, "red", x, y, 200);
    return texture;
}

textureWithRedChild(40, 380, 2);
var blueOver = square(0, 0, 255, 140, 420);
scene.addChild(blueOver);
claimTouchesIn(blueOver, "blue over the texture's", 140, 420, 200);

textureWithRedChild(520, 380, -2);
var blueUnder = square(0, 0, 255, 620, 420);
blueUnder.setGlobalZOrder(-1);
scene.addChild(blueUnder);
claimTouchesIn(blueUnder, "blue under the texture's", 620, 420, 200);

var blueBelow = square(0, 0, 255, 40, 40);
scene.addChild(blueBelow);
claimTouchesIn(blueBelow, "blue under the layout", 40, 40, 200);
var layout = new ccui.Layout();
layout.setContentSize(200, 200);
layout.setBackGroundColorType(1); // solid
layout.setBackGroundColor({r: 0, g: 255, b: 0});
layout.setPosition(140, 80);
layout.setGlobalZOrder(-1);
scene.addChild(layout);
claimTouchesIn(layout, "the layout", 140, 80, 200);

atFrames({8: function () { log("done"); }});

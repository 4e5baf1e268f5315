require("../frames.js");

// A scissor clip is the box on the window's axes around its container's
// rectangle as drawn; the stencil kind clips a turned container exactly.
// Each layout clips its own rectangle, its anchor point in the middle, over
// a red rectangle 100 points larger on each side, turned with it:
// - a scissor layout of 80 x 80 at (150, 520) turned by 45 degrees shows red
//   over the whole 113 x 113 box around the turned square; beside it at
//   (330, 520), the stencil layout shows the turned square;
// - under the default 3D projection, scissor layouts of 160 x 120 turned
//   about y, by -50 degrees off the middle at (220, 320) and by 50 at the
//   middle (480, 320), show red over the box around the rectangle as the
//   projection draws it: 200..245 x 253..387 (without the perspective, the
//   box would be 169..271 x 260..380) and 422..526 x 253..387 (429..531 x
//   260..380).
// The last frame is captured (pixels.txt).
var scene = greyScene();

function turnedLayout(type, x, y, width, height) {
    var made = new ccui.Layout();
    made.setClippingEnabled(true);
    made.setClippingType(type);
    made.setContentSize({width: width, height: height});
    made.setAnchorPoint(0.5, 0.5);
    made.setPosition(x, y);
    var red = cc.LayerColor.create(colour(255, 0, 0), width + 200, height + 200);
    red.setPosition(-100, -100);
    made.addChild(red);
    scene.addChild(made);
    return made;
}
turnedLayout(1, 150, 520, 80, 80).setRotation(45);
turnedLayout(0, 330, 520, 80, 80).setRotation(45);
turnedLayout(1, 220, 320, 160, 120).setRotation3D({x: 0, y: -50, z: 0});
turnedLayout(1, 480, 320, 160, 120).setRotation3D({x: 0, y: 50, z: 0});

atFrames({2: function () { log("drawn"); }});

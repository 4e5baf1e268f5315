require("../frames.js");

// A turned scissor container partly beside the window or a render texture
// clips to the box around the part of it that is drawn: what lies beside
// the edge widens nothing. Strips turned by -30 degrees, their left ends
// lowest, each over a red rectangle 100 points larger on each side, turned
// with it, over grey.
// - In the window, 400 x 20: a scissor layout at (100, -150), beside the
//   bottom edge, drawn over x 320..446 of the bottom 67 rows (its corner
//   below the window once widened the box to x 90); a stencil layout at
//   (500, -150) for reference, which shows the strip itself; a ui scroll
//   view at (-150, 300) beside the left edge (box 0..196 x 387..517); a
//   scroll view at (500, 600) beside the top (box 490..569 x 600..640); a
//   scissor layout at (800, 100) beside the right (box 790..960 x 100..215).
// - In a render texture of 400 x 300 shown with its origin at (280, 170),
//   filled from a scheduled callback, 200 x 10: the same kinds at (50, -75)
//   (box 160..223 x 0..34 of the texture), (-75, 150) (0..98 x 194..259),
//   (250, 280) (245..285 x 280..300) and (320, 50) (315..400 x 50..108).
// The last frame is captured (pixels.txt).
var scene = greyScene();

function scissorLayout() { return clippingLayout(1); }
function stencilLayout() { return clippingLayout(0); }
function uiScrollView(width, height) {
    var made = new ccui.ScrollView();
    made.setInnerContainerSize({width: width, height: height});
    return made;
}
// Turned about its origin, as the layouts are.
function scrollView(width, height) {
    var made = cc.ScrollView.create({width: width, height: height});
    made.setAnchorPoint(0, 0);
    return made;
}

function strip(parent, kind, x, y, width, height) {
    var made = kind(width, height);
    made.setContentSize({width: width, height: height});
    made.setPosition(x, y);
    made.setRotation(-30);
    var red = cc.LayerColor.create(colour(255, 0, 0), width + 200, height + 200);
    red.setPosition(-100, -100);
    made.addChild(red);
    parent.addChild(made);
}

strip(scene, scissorLayout, 100, -150, 400, 20);
strip(scene, stencilLayout, 500, -150, 400, 20);
strip(scene, uiScrollView, -150, 300, 400, 20);
strip(scene, scrollView, 500, 600, 400, 20);
strip(scene, scissorLayout, 800, 100, 400, 20);

var texture = placedTexture(scene, 400, 300, 480, 320);
var hidden = new cc.Node();
hidden.setVisible(false);
scene.addChild(hidden);
var drawnIntoTexture = new cc.Node();
hidden.addChild(drawnIntoTexture);
strip(drawnIntoTexture, scissorLayout, 50, -75, 200, 10);
strip(drawnIntoTexture, uiScrollView, -75, 150, 200, 10);
strip(drawnIntoTexture, scrollView, 250, 280, 200, 10);
strip(drawnIntoTexture, scissorLayout, 320, 50, 200, 10);
cc.Director.getInstance().getScheduler().scheduleCallbackForTarget(scene, function () {
    texture.beginWithClear(0, 0, 0, 0);
    drawnIntoTexture.visit();
    texture.end();
}, 0, 4294967294, 0, false);

atFrames({2: function () { log("drawn"); }});

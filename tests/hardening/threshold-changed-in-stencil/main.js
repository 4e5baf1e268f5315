require("../frames.js");
require("../threshold-clip.js");

// Two clipping nodes of alpha threshold 0.5 whose stencil holds a GLNode and
// then a white square of alpha 0.7, each over a red square; the threshold
// of each goes to 1 in the second frame: the left one's from its GLNode's
// draw, while the stencil is drawn, the right one's from a scheduled
// callback. A clipping node's drawing of its children undoes what drawing
// its stencil did, whatever the threshold became meanwhile: three frames
// later both show the same, and a white layer of alpha 0.4 drawn after them
// shows. The last frame is captured (pixels.txt).
var scene = greyScene();

var changer = armedGLNode(function () { changedInside.setAlphaThreshold(1); });
var changedInside = thresholdClip(scene, changer, 100, 100);
var changedOutside = thresholdClip(scene, new cc.GLNode(), 200, 100);
var faint = cc.LayerColor.create(colour(255, 255, 255), 40, 40);
faint.setOpacity(102);
faint.setPosition(300, 110);
scene.addChild(faint);

atFrames({
    2: function () {
        changer.armed = true;
        changedOutside.setAlphaThreshold(1);
    },
    5: function () { log("three frames after the change"); },
});

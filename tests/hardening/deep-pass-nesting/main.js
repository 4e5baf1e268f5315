require("../frames.js");

// Render texture passes nested thousands deep draw, and later frames draw as
// before:
// - frame 2, from a scheduled callback: one texture begun 8,000 times (the
//   first clearing it to blue), a red square visited in the innermost pass,
//   and ended 8,000 times; shown at (100, 400), 80 x 80: blue, red at its
//   middle;
// - frame 3: another texture, unseen, begun 10,000 times and left open: the
//   frame's render closes the passes (logged) and the scene of that frame
//   lands in the texture;
// - frame 4, in a GLNode's draw: 10,000 textures of 4 x 4 points, each
//   begun (cleared to blue) inside the one before it, a red square visited
//   in the innermost, and all ended, the innermost first; the outermost and
//   the innermost are shown magnified at (400, 400) and (600, 400): blue
//   and red;
// - frame 5, in a GLNode's draw: the 10,000 begun again and left open, which
//   is dropped when the draw returns (logged).
// The frame after is captured (pixels.txt).
var scene = greyScene();
var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);
function square(size) {
    var made = cc.LayerColor.create(colour(255, 0, 0), size, size);
    unseen.addChild(made);
    return made;
}
var middleSquare = square(40);
middleSquare.setPosition(20, 20);
var smallSquare = square(4);

var balanced = cc.RenderTexture.create(80, 80);
balanced.setPosition(140, 440);
scene.addChild(balanced);
var leftOpen = cc.RenderTexture.create(80, 80);
unseen.addChild(leftOpen);

var nested = [];
for (var i = 0; i < 10000; i++) {
    nested.push(cc.RenderTexture.create(4, 4));
    unseen.addChild(nested[i]);
}
function shown(texture, x) {
    var sprite = cc.Sprite.createWithTexture(texture.getSprite().getTexture());
    sprite.setFlippedY(true);
    sprite.setScale(10);
    sprite.setPosition(x, 440);
    scene.addChild(sprite);
}
shown(nested[0], 400);
shown(nested[nested.length - 1], 600);

var nestedFill = armedGLNode(function () {
    nested.forEach(function (each) { each.beginWithClear(0, 0, 1, 1); });
    smallSquare.visit();
    for (var i = nested.length - 1; i >= 0; i--) nested[i].end();
    log("nested in a draw");
});
var nestedLeftOpen = armedGLNode(function () {
    nested.forEach(function (each) { each.begin(); });
    log("left open in a draw");
});
scene.addChild(nestedFill);
scene.addChild(nestedLeftOpen);

atFrames({
    2: function () {
        balanced.beginWithClear(0, 0, 1, 1);
        for (var i = 1; i < 8000; i++) balanced.begin();
        middleSquare.visit();
        for (var j = 0; j < 8000; j++) balanced.end();
        log("balanced");
    },
    3: function () {
        for (var i = 0; i < 10000; i++) leftOpen.begin();
        log("left open");
    },
    4: function () { nestedFill.armed = true; },
    5: function () { nestedLeftOpen.armed = true; },
    6: function () { log("drawn"); },
});

require("../frames.js");

// One render texture begun again before it ends, three begin/end pairs deep,
// from a scheduled callback and from a GLNode's "draw" while the scene's
// render runs it, beside the same squares drawn in one pair. Each end puts
// back what was bound when its begin ran: the texture for the inner pairs,
// the frame for the outermost, so the later frames still draw the scene (a
// grey backdrop behind the textures) and the three textures show the same
// squares. The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
scene.addChild(cc.LayerColor.create({r: 128, g: 128, b: 128, a: 255}, 960, 640));

var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);
function square(r, g, b, x, y) {
    var made = cc.LayerColor.create({r: r, g: g, b: b, a: 255}, 20, 20);
    made.setPosition(x, y);
    unseen.addChild(made);
    return made;
}
// One square for each depth: red bottom left, green in the middle, white top right.
var squares = [square(255, 0, 0, 5, 5), square(0, 255, 0, 30, 30), square(255, 255, 255, 55, 55)];

function texture(x) {
    var made = cc.RenderTexture.create(80, 80);
    made.setPosition(x, 320);
    scene.addChild(made);
    return made;
}
function onePair(target) {
    target.beginWithClear(0, 0, 255, 255);
    squares.forEach(function (each) { each.visit(); });
    target.end();
}
function nestedPairs(target) {
    target.beginWithClear(0, 0, 255, 255);
    squares[0].visit();
    target.begin();
    squares[1].visit();
    target.begin();
    squares[2].visit();
    target.end();
    target.end();
    target.end();
}

var inOnePair = texture(200);
var nestedInCallback = texture(400);
var nestedInRender = texture(600);
var drawer = armedGLNode(function () { nestedPairs(nestedInRender); });
scene.addChild(drawer);

atFrames({
    2: function () {
        onePair(inOnePair);
        nestedPairs(nestedInCallback);
        drawer.armed = true;
        log("drawn");
    },
});

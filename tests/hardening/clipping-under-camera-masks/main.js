require("../../script-support/check.js");
require("../frames.js");

// Clipping nodes (plain and inverted) and stencil layouts whose camera mask
// is set without their children, on their children only, or on both: every
// camera that draws the children draws them clipped by the whole stencil,
// and the stencil itself shows under none. The second camera, of flag 2, is
// moved 480 points left, so what it draws shows 480 pixels to the right; a
// GLNode seen by it alone reads the frame at the end of its pass.
var director = cc.Director.getInstance();
var SHIFT = 480, CELL = 48;
var RED = {r: 200, g: 40, b: 40, a: 255};
var scene = new cc.Scene();

function stencil() {
    var made = new cc.DrawNode();
    made.drawSolidRect({x: 0, y: 0}, {x: 16, y: 16}, {r: 255, g: 255, b: 255, a: 255});
    return made;
}
function square() { return cc.LayerColor.create(RED, 32, 32); }

// Each kind holds a 32-point square clipped to its lower left 16 points (or,
// inverted, to the rest).
var kinds = [
    {name: "clipping node", inverted: false, make: function () { return cc.ClippingNode.create(stencil()); }},
    {name: "inverted clipping node", inverted: true, make: function () {
        var made = cc.ClippingNode.create(stencil());
        made.setInverted(true);
        return made;
    }},
    {name: "stencil layout", inverted: false, make: function () {
        var made = new ccui.Layout();
        made.setAnchorPoint(0, 0);
        made.setContentSize(16, 16);
        made.setClippingEnabled(true);
        made.setClippingType(0);
        return made;
    }},
];
// The masks: the node's (set without its children) and its child's.
var masks = [
    {name: "the node only", node: 2, child: 1},
    {name: "the children only", node: 1, child: 2},
    {name: "both", node: 2, child: 2},
    {name: "the node for one camera, the children for both", node: 2, child: 3},
    {name: "the children for the other camera", node: 3, child: 2},
];

var cases = [];
kinds.forEach(function (kind, row) {
    masks.forEach(function (mask, column) {
        var made = kind.make();
        var content = square();
        made.addChild(content);
        made.setCameraMask(mask.node, false);
        content.setCameraMask(mask.child, false);
        var x = 16 + column * CELL, y = 16 + row * CELL;
        made.setPosition(x, y);
        scene.addChild(made);
        cases.push({name: kind.name + " with the mask on " + mask.name, x: x, y: y, inverted: kind.inverted,
                    child: mask.child});
    });
});

var pixel = new Uint8Array(4);
function isRed(x, y) {
    gl.readPixels(x, y, 1, 1, 0x1908, 0x1401, pixel);
    if (pixel[0] > 150 && pixel[1] < 100) return "red";
    return pixel[0] < 24 && pixel[1] < 24 && pixel[2] < 24 ? "background" : "other";
}

// Inside the stencil and beside it, under each camera.
function checkCases() {
    cases.forEach(function (row) {
        [1, 2].forEach(function (camera) {
            var shift = camera === 2 ? SHIFT : 0;
            var drawn = (row.child & camera) !== 0;
            var inside = drawn && !row.inverted ? "red" : "background";
            var beside = drawn && row.inverted ? "red" : "background";
            var where = row.name + ", camera " + camera;
            check(where + ": inside the stencil", isRed(row.x + shift + 8, row.y + 8), inside);
            check(where + ": beside it", isRed(row.x + shift + 24, row.y + 24), beside);
        });
    });
}

var reader = armedGLNode(checkCases);
reader.setGlobalZOrder(1e6);
reader.setCameraMask(2);
scene.addChild(reader);
var second = cc.Camera.createOrthographic(960, 640, -1024, 1024);
second.setCameraFlag(2);
second.setDepth(1);
second.setPosition(-SHIFT, 0);
scene.addChild(second);
director.runWithScene(scene);

atFrames({
    3: function () { reader.armed = true; },
    5: function () {
        summary("clipping under camera masks");
        director.end();
    },
});

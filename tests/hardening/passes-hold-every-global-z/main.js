require("../frames.js");

// Everything visited between a render texture's begin and end lands in the
// texture, whatever its global z, which orders it within the pass; the same
// holds for what a node grid draws through its grid. Cells of 100 x 80,
// each cleared to blue, with a red square at (20, 20) to (60, 60). Columns:
// 0 the reference (global z 0), 1 the square's global z 1, 2 its global z -1,
// 3 a clipping node (global z 0) letting through the square's left half,
// 4 the same clipping node with global z 1 and the square's global z -1,
// 5 the square's global z 1, visited before a green square of global z 0 at
// (40, 20) to (80, 60): the red one comes out on top. Rows, from the top:
// filled from a scheduled callback, filled from a GLNode's draw, an
// auto-drawing texture's children, a node grid's children (its finished
// flip mirrors the window top to bottom; the cells' content stands
// unmirrored in the empty band at the top).
//
// The right column holds begins never ended and ends without a begin: a
// begin left open from a callback is closed where the frame renders (the
// scene of that frame lands in it too: it shows grey behind its red square
// of global z 5) and the frames after draw as before; one left open in a
// GLNode's draw is dropped when the draw returns, and the next frame fills
// the texture; ends without a begin, one of them inside another texture's
// pass, change nothing; the end of a pass that holds another texture's pass
// never ended (bottom right, the outer blue, the inner yellow at the top
// right) ends that one first. The fifth frame is captured (pixels.txt).
var scene = greyScene();
var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);

function square(c, x, y) {
    var made = cc.LayerColor.create(c, 40, 40);
    made.setPosition(x, y);
    return made;
}
function red(globalZ) {
    var made = square(colour(255, 0, 0), 20, 20);
    made.setGlobalZOrder(globalZ);
    return made;
}
function clipped(clipZ, redZ) {
    var stencil = cc.LayerColor.create(colour(255, 255, 255), 20, 40);
    stencil.setPosition(20, 20);
    var clip = cc.ClippingNode.create(stencil);
    clip.setGlobalZOrder(clipZ);
    clip.addChild(red(redZ));
    return clip;
}
var variants = [
    function (holder) { holder.addChild(red(0)); },
    function (holder) { holder.addChild(red(1)); },
    function (holder) { holder.addChild(red(-1)); },
    function (holder) { holder.addChild(clipped(0, 0)); },
    function (holder) { holder.addChild(clipped(1, -1)); },
    function (holder) {
        holder.addChild(red(1));
        holder.addChild(square(colour(0, 255, 0), 40, 20));
    },
];
// A variant's nodes under a node at (x, y) of its parent.
function holding(variant, parent, x, y) {
    var holder = new cc.Node();
    holder.setPosition(x, y);
    variant(holder);
    parent.addChild(holder);
    return holder;
}
function texture(x, y) { return placedTexture(scene, 100, 80, x, y); }
function fill(target, nodes) {
    target.beginWithClear(0, 0, 255, 255);
    nodes.visit();
    target.end();
}
function columnX(column) { return 170 + 120 * column; }

var fromCallback = [];
var fromGLNode = [];
variants.forEach(function (variant, column) {
    var x = columnX(column);
    var callbackTarget = texture(x, 460);
    var callbackNodes = holding(variant, unseen, 0, 0);
    fromCallback.push(function () { fill(callbackTarget, callbackNodes); });
    var drawnTarget = texture(x, 350);
    var drawnNodes = holding(variant, unseen, 0, 0);
    fromGLNode.push(function () { fill(drawnTarget, drawnNodes); });

    var autoDrawn = texture(x, 240);
    autoDrawn.setAutoDraw(true);
    autoDrawn.setClearFlags(0x4000);
    autoDrawn.setClearColor(colour(0, 0, 255));
    var origin = autoDrawn.convertToNodeSpace({x: 0, y: 0});
    holding(variant, autoDrawn, origin.x, origin.y);

    // The cell at (x, 70) of the window, mirrored from (x, 570); its blue
    // stands below every global z the variants use.
    var nodeGrid = cc.NodeGrid.create();
    scene.addChild(nodeGrid);
    nodeGrid.runAction(cc.FlipY3D.create(0.01));
    var cell = cc.LayerColor.create(colour(0, 0, 255), 100, 80);
    cell.setPosition(x - 50, 530);
    cell.setGlobalZOrder(-5);
    nodeGrid.addChild(cell);
    holding(variant, nodeGrid, x - 50, 530);
});
var filler = armedGLNode(function () {
    fromGLNode.forEach(function (each) { each(); });
    dropped.beginWithClear(0, 255, 0, 255);
    plainRed.visit();
});
scene.addChild(filler);

// The right column.
var plainRed = red(0);
var topRed = red(5);
var green = cc.LayerColor.create(colour(0, 255, 0), 20, 20);
green.setPosition(70, 10);
[plainRed, topRed, green].forEach(function (each) { unseen.addChild(each); });
var leftOpen = texture(890, 460);
var strayEnds = texture(890, 350);
var dropped = texture(890, 240);
var neverBegun = cc.RenderTexture.create(100, 80);
unseen.addChild(neverBegun);
var outer = texture(890, 130);
var inner = texture(890, 570);
var refill = armedGLNode(function () { fill(dropped, plainRed); });
scene.addChild(refill);

atFrames({
    2: function () {
        fromCallback.forEach(function (each) { each(); });
        filler.armed = true;
        log("filled");
    },
    3: function () {
        leftOpen.beginWithClear(0, 0, 255, 255);
        topRed.visit();
        refill.armed = true;
        log("left open");
    },
    4: function () {
        strayEnds.beginWithClear(0, 0, 255, 255);
        plainRed.visit();
        leftOpen.end();
        neverBegun.end();
        green.visit();
        strayEnds.end();
        log("ended without a begin");
        outer.beginWithClear(0, 0, 255, 255);
        plainRed.visit();
        inner.beginWithClear(255, 255, 0, 255);
        green.visit();
        outer.end();
        inner.end();
        log("ended across");
    },
});

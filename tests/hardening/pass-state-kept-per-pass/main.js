require("../frames.js");
require("../threshold-clip.js");

// The viewport and the alpha test that a pass, a grid effect or a clipping
// node sets are put back as they were found, pass by pass. Each case stands beside the same nodes without
// the grid, the nested pass or the threshold change, which must give the
// same picture. The last frame is captured (pixels.txt).
//
// Top rows: 200 x 150 render textures cleared to blue, holding a red square
// at (20, 20) and then a green one at (120, 80), both 40 x 40; the red one
// inside a node grid with an active, undeformed effect (upper row) or a
// plain node (lower row). Columns: filled from a scheduled callback, an
// auto-drawing texture, filled from a GLNode's draw. The grid's effect is
// drawn back into the texture's viewport, and the green square after it too.
//
// Bottom right, clipping nodes of alpha threshold 0.5 whose stencil holds a
// GLNode and then a white square of alpha 0.7, over a red square: the
// GLNode fills a render texture with a clipping node of threshold 0.9 (left;
// the texture beside them shows it) or draws nothing (beside it): the white
// square still counts.
var director = cc.Director.getInstance();
var scene = greyScene();
function square(c, size, x, y) {
    var made = cc.LayerColor.create(c, size, size);
    made.setPosition(x, y);
    return made;
}
var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);

// The red square at (20, 20) of the world in a node grid or a plain node.
function redHolder(withGrid) {
    var holder = withGrid ? cc.NodeGrid.create() : new cc.Node();
    if (withGrid) {
        var grid = cc.Grid3D.create({width: 4, height: 4});
        grid.setActive(true);
        holder.setGrid(grid);
    }
    holder.addChild(square(colour(255, 0, 0), 40, 20, 20));
    return holder;
}
function texture(x, y) { return placedTexture(scene, 200, 150, x, y); }
// A texture filled with fill(target, holder, green) from `filler`.
function filledCell(withGrid, x, y, filler) {
    var target = texture(x, y);
    var holder = redHolder(withGrid);
    var green = square(colour(0, 255, 0), 40, 120, 80);
    unseen.addChild(holder);
    unseen.addChild(green);
    filler(function () {
        target.beginWithClear(0, 0, 255, 255);
        holder.visit();
        green.visit();
        target.end();
    });
}
function fromCallback(fill) {
    director.getScheduler().scheduleCallbackForTarget(scene, fill, 0, 4294967294, 0, false);
}
// The GLNode stands at the world's origin: its draw visits with its transform.
function fromGLNode(fill) {
    var drawer = new cc.GLNode();
    drawer.draw = fill;
    scene.addChild(drawer);
}
// The texture draws its children with its own transform: they are placed so
// that they stand where the filled textures' nodes do.
function autoDrawnCell(withGrid, x, y) {
    var target = texture(x, y);
    target.setAutoDraw(true);
    target.setClearFlags(0x4000);
    target.setClearColor(colour(0, 0, 255));
    var holder = redHolder(withGrid);
    holder.setPosition(target.convertToNodeSpace({x: 0, y: 0}));
    target.addChild(holder);
    var green = square(colour(0, 255, 0), 40, 0, 0);
    green.setPosition(target.convertToNodeSpace({x: 120, y: 80}));
    target.addChild(green);
}
[true, false].forEach(function (withGrid, row) {
    var y = 540 - 180 * row;
    filledCell(withGrid, 120, y, fromCallback);
    autoDrawnCell(withGrid, 340, y);
    filledCell(withGrid, 560, y, fromGLNode);
});

var innerStencil = cc.DrawNode.create();
innerStencil.drawSolidRect({x: 0, y: 0}, {x: 20, y: 20}, colour(255, 255, 255));
var innerClip = cc.ClippingNode.create(innerStencil);
innerClip.setAlphaThreshold(0.9);
innerClip.addChild(square(colour(255, 255, 0), 30, 0, 0));
// Visited with the transform of the GLNode below, at (700, 170) of the world:
// it stands at the texture's origin.
innerClip.setPosition(-700, -170);
unseen.addChild(innerClip);
var innerTarget = cc.RenderTexture.create(30, 30);
innerTarget.setPosition(920, 200);
scene.addChild(innerTarget);
var nestedPass = new cc.GLNode();
nestedPass.draw = function () {
    innerTarget.beginWithClear(0, 0, 255, 255);
    innerClip.visit();
    innerTarget.end();
};
thresholdClip(scene, nestedPass, 700, 170);
thresholdClip(scene, new cc.GLNode(), 800, 170);

atFrames({2: function () { log("drawn"); }});

// Render textures drawn inside clipping containers of each kind (clipping
// node, stencil layout, scissor layout, scroll view), each container inside
// an outer one of the same kind. A pass into a render texture draws the
// texture whole, whatever clipping the render around it is in, and leaves
// that render's clipping as it was. Columns: the four kinds. Rows, from the
// top:
// - a GLNode inside the inner container fills a texture from its "draw"
//   while the scene's render runs it, every frame: it clears the texture,
//   draws a square and then its container into it. The squares after the
//   container are still clipped by the outer one, and only by it;
// - the same calls from a scheduled callback: the same picture;
// - an auto-drawing render texture inside the outer container, its child a
//   container of the kind: its texture shows the child as the callback's
//   texture shows its container; beside it a node grid holding a container
//   of the kind, whose effect's texture is drawn the same way.
// Between the rows, a clipping node's stencil is a GLNode that fills a
// texture from its "draw", while the stencil is being drawn (no colours
// written): the texture is cleared and drawn as the one beside it, filled
// from the callback.
// Between the top rows, a GLNode's "draw" visits containers of each kind,
// each holding an auto-drawing render texture (whose end renders when no
// group is open), with no end around them: what they queue is dropped, and
// the squares drawn after the GLNode show whole.
// The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
scene.addChild(cc.LayerColor.create(colour(128, 128, 128), 960, 640));
var visitsContainers = new cc.GLNode();
scene.addChild(visitsContainers);

// Each kind clips its children to (0, 0, width, height) of its own.
function layout(type) {
    return function (width, height) {
        var made = new ccui.Layout();
        made.setContentSize({width: width, height: height});
        made.setClippingEnabled(true);
        made.setClippingType(type);
        return made;
    };
}
var kinds = [
    function (width, height) {
        var stencil = cc.DrawNode.create();
        stencil.drawSolidRect({x: 0, y: 0}, {x: width, y: height}, colour(255, 255, 255));
        return cc.ClippingNode.create(stencil);
    },
    layout(0),
    layout(1),
    function (width, height) { return cc.ScrollView.create({width: width, height: height}); },
];

function square(c, size, x, y) {
    var made = cc.LayerColor.create(c, size, size);
    made.setPosition(x, y);
    return made;
}
// Drawn into the textures only (a script's visit draws a node whatever its
// parent shows): white at world 55..75.
var unseen = new cc.Node();
unseen.setVisible(false);
scene.addChild(unseen);
var marker = square(colour(255, 255, 255), 20, 55, 55);
unseen.addChild(marker);

// The outer container of a cell at (x, y), clipping to width x 140.
function outerContainer(kind, x, y, width) {
    var outer = kind(width, 140);
    outer.setPosition(x, y);
    scene.addChild(outer);
    return outer;
}
// A container of the kind at `at` in `parent`, clipping to 40 x 40 over a
// square of colour c larger than that.
function clipOver(c, kind, parent, at) {
    var inner = kind(40, 40);
    inner.setPosition(at);
    parent.addChild(inner);
    inner.addChild(square(c, 60, -10, -10));
    return inner;
}
// A filled cell at (x, y): the outer container holds a green square (across
// its right edge), the red one in its clip at (10, 10) of the cell and a
// yellow square (across the right edge); the render texture, 80 x 80,
// stands to the right. fill() draws into the texture.
function filledCell(kind, x, y) {
    var outer = outerContainer(kind, x, y, 130);
    outer.addChild(square(colour(0, 255, 0), 30, 110, 100));
    var inner = clipOver(colour(255, 0, 0), kind, outer, {x: 10, y: 10});
    outer.addChild(square(colour(255, 255, 0), 30, 110, 20));
    var target = cc.RenderTexture.create(80, 80);
    target.setPosition(x + 190, y + 70);
    scene.addChild(target);
    var fill = function () {
        target.beginWithClear(0, 0, 255, 255);
        marker.visit();
        inner.visit();
        target.end();
    };
    // The GLNode's draw visits with its transform: it stands at the world's
    // origin. The container it draws holds it: that draw does nothing.
    var drawer = new cc.GLNode();
    inner.addChild(drawer);
    drawer.setPosition(drawer.getParent().convertToNodeSpace({x: 0, y: 0}));
    var filling = false;
    drawer.draw = function () {
        if (filling) return;
        filling = true;
        fill();
        filling = false;
    };
    return fill;
}
// A cell at (x, y) of passes begun by the scene's visit: the outer
// container, 230 wide here, holds an auto-drawing texture, 80 x 80, at
// (25, 30) of the cell, blue with the red square in its clip as its child,
// and a node grid whose effect draws a container of the kind at (160, 50)
// over a magenta square.
function visitedPassesCell(kind, x, y) {
    var outer = outerContainer(kind, x, y, 230);
    var target = cc.RenderTexture.create(80, 80);
    target.setAutoDraw(true);
    target.setClearFlags(0x4000);
    target.setClearColor(colour(0, 0, 255));
    target.setPosition(65, 70);
    outer.addChild(target);
    // The texture draws its children with its own transform: this one
    // stands at (10, 10) of the world, as the filled cells' containers do
    // in their textures.
    clipOver(colour(255, 0, 0), kind, target, target.convertToNodeSpace({x: 10, y: 10}));
    var nodeGrid = cc.NodeGrid.create();
    var grid = cc.Grid3D.create({width: 4, height: 4});
    grid.setActive(true);
    nodeGrid.setGrid(grid);
    outer.addChild(nodeGrid);
    clipOver(colour(255, 0, 255), kind, nodeGrid, {x: 160, y: 50});
}

kinds.forEach(function (kind, i) {
    filledCell(kind, 240 * i, 470);
    visitedPassesCell(kind, 240 * i, 30);
});
var fillsInCallback = kinds.map(function (kind, i) { return filledCell(kind, 240 * i, 250); });

var visited = kinds.map(function (kind, i) {
    var container = kind(40, 40);
    unseen.addChild(container);
    var target = cc.RenderTexture.create(20, 20);
    target.setAutoDraw(true);
    container.addChild(target);
    scene.addChild(square(colour(0, 255, 255), 60, 240 * i + 20, 400));
    return container;
});
visitsContainers.draw = function () { visited.forEach(function (container) { container.visit(); }); };

// An 80 x 80 texture centred at (x, 210) that fill() clears to blue and
// draws the white square into.
function markedTexture(x) {
    var target = cc.RenderTexture.create(80, 80);
    target.setPosition(x, 210);
    scene.addChild(target);
    return function () {
        target.beginWithClear(0, 0, 255, 255);
        marker.visit();
        target.end();
    };
}
var stencilDrawer = new cc.GLNode();
stencilDrawer.draw = markedTexture(420);
var clippedByDrawer = cc.ClippingNode.create(stencilDrawer);
clippedByDrawer.addChild(new cc.Node());
scene.addChild(clippedByDrawer);
fillsInCallback.push(markedTexture(540));

var frames = 0;
director.getScheduler().scheduleCallbackForTarget(scene, function () {
    fillsInCallback.forEach(function (fill) { fill(); });
    if (++frames === 2) log("filled in two frames");
}, 0, 4294967294, 0, false);

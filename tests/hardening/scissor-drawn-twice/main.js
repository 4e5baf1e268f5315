require("../frames.js");

// A clipping container drawn twice in a frame, as a child of the scene and
// as a node grid's target, clips each drawing to its own box. Columns from
// x = 60 + 120 * column: a scissor layout, a ui scroll view, a list view, a
// page view, a scroll view and a plain red square for reference. Each container clips 40 x 40 at (x, 100) over a red square 20
// larger on each side, and is the target of a node grid at (0, 200) with an
// undeformed grid, which draws it again at (x, 300). Every column shows
// red in both 40 x 40 boxes and nowhere else. The last frame is captured
// (pixels.txt).
var scene = greyScene();

var kinds = [
    function () { return clippingLayout(1); },
    function () { return new ccui.ScrollView(); },
    function () { return ccui.ListView.create(); },
    function () { return ccui.PageView.create(); },
    function () { return cc.ScrollView.create({width: 40, height: 40}); },
];

function clippedSquare(kind) {
    var container = kind();
    if (container.setInnerContainerSize) container.setInnerContainerSize({width: 40, height: 40});
    container.setContentSize({width: 40, height: 40});
    var red = cc.LayerColor.create(colour(255, 0, 0), 80, 80);
    red.setPosition(-20, -20);
    container.addChild(red);
    return container;
}
function plainSquare() { return cc.LayerColor.create(colour(255, 0, 0), 40, 40); }

function drawnTwice(made, x) {
    made.setPosition(x, 100);
    scene.addChild(made);
    var nodeGrid = cc.NodeGrid.create();
    var grid = cc.Grid3D.create({width: 4, height: 4});
    grid.setActive(true);
    nodeGrid.setGrid(grid);
    nodeGrid.setPosition(0, 200);
    nodeGrid.setTarget(made);
    scene.addChild(nodeGrid);
}
kinds.forEach(function (kind, column) { drawnTwice(clippedSquare(kind), 60 + 120 * column); });
drawnTwice(plainSquare(), 60 + 120 * kinds.length);

atFrames({2: function () { log("drawn"); }});

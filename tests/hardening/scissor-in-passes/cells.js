// A scene of clipping cells, in design points: every cell's container clips
// 40 x 40 at the cell over a red square 20 larger on each side, over grey.
// Columns, from the left at x = 20 + 75 * column: a scissor layout, a ui
// scroll view, a list view, a page view, a scroll view and, for reference,
// a stencil layout. Rows, from the top:
// - at y = 240, drawn directly;
// - at y = 140, drawn into a render texture as large as the design area
//   (its sprite covers the design area) from a scheduled callback, every
//   frame;
// - at y = 40, drawn through a node grid with an undeformed grid.
// Every cell shows its red in its clip's 40 x 40 and nowhere else.

function scissorLayout(type) {
    return function () { return clippingLayout(type); };
}
var clippingKinds = [
    scissorLayout(1),
    function () { return new ccui.ScrollView(); },
    function () { return ccui.ListView.create(); },
    function () { return ccui.PageView.create(); },
    function () { return cc.ScrollView.create({width: 40, height: 40}); },
    scissorLayout(0),
];

function clippedCell(kind, x, y) {
    var container = kind();
    if (container.setInnerContainerSize) container.setInnerContainerSize({width: 40, height: 40});
    container.setContentSize({width: 40, height: 40});
    container.setPosition(x, y);
    var red = cc.LayerColor.create(colour(255, 0, 0), 80, 80);
    red.setPosition(-20, -20);
    container.addChild(red);
    return container;
}

function cellRow(parent, y) {
    clippingKinds.forEach(function (kind, column) { parent.addChild(clippedCell(kind, 20 + 75 * column, y)); });
}

// The scene; its texture row fills from a callback of the director's
// scheduler.
function scissorCellsScene() {
    var design = cc.Director.getInstance().getOpenGLView().getDesignResolutionSize();
    var scene = new cc.Scene();
    scene.addChild(cc.LayerColor.create(colour(128, 128, 128), design.width, design.height));
    cellRow(scene, 240);

    var texture = cc.RenderTexture.create(design.width, design.height);
    texture.setPosition(design.width / 2, design.height / 2);
    scene.addChild(texture);
    // The row is held by a hidden node at the origin: only the callback's
    // visit draws it.
    var hidden = new cc.Node();
    hidden.setVisible(false);
    scene.addChild(hidden);
    var drawnIntoTexture = new cc.Node();
    cellRow(drawnIntoTexture, 140);
    hidden.addChild(drawnIntoTexture);
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget(scene, function () {
        texture.beginWithClear(0, 0, 0, 0);
        drawnIntoTexture.visit();
        texture.end();
    }, 0, 4294967294, 0, false);

    var nodeGrid = cc.NodeGrid.create();
    var grid = cc.Grid3D.create({width: 4, height: 4});
    grid.setActive(true);
    nodeGrid.setGrid(grid);
    cellRow(nodeGrid, 40);
    scene.addChild(nodeGrid);
    return scene;
}

// Runs a cells scene, then in frame 3 a transition (made by
// makeTransition(scene)) to another one, so that two equal pictures are seen
// through it: the cells show as the scene alone shows them.
function cellsThroughTransition(makeTransition) {
    var director = cc.Director.getInstance();
    director.runWithScene(scissorCellsScene());
    // Held until the transition holds it.
    var next = scissorCellsScene();
    next.retain();
    atFrames({
        3: function () {
            director.replaceScene(makeTransition(next));
            next.release();
        },
        5: function () { log("drawn"); },
    });
}

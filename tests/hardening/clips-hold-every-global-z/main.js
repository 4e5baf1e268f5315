require("../frames.js");

// Clipping containers clip everything they draw, whatever the global z of
// their children or their own; a global z still orders the children among
// themselves. Columns: the clipping node, the stencil layout, the scissor
// layout, the scroll view, the ui scroll view, each clipping to 80 x 80.
// Each holds a blue square at (-20, -20) to (60, 60), a red one at (10, 10)
// to (100, 50) and a green one at (20, 20) to (100, 100), added in the
// reverse order, so that the green square covers the red and the red the
// blue only as their z orders say. Rows, from the top:
// - the reference: local z -2, 0 and 5, global z 0, the container's 0;
// - global z -2, 0 and 5, the container's 0;
// - local z -2, 0 and 5, the container's global z 2;
// - global z -2, 0 and 5, the container's global z -3.
// Every row gives the reference's picture: nothing past the clip's edges.
// The last frame is captured (pixels.txt).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
var background = cc.LayerColor.create(colour(128, 128, 128), 960, 640);
background.setGlobalZOrder(-10);
scene.addChild(background);

function layout(type) {
    return function () {
        var made = new ccui.Layout();
        made.setContentSize({width: 80, height: 80});
        made.setClippingEnabled(true);
        made.setClippingType(type);
        return made;
    };
}
function uiScrollView() {
    var made = new ccui.ScrollView();
    made.setContentSize({width: 80, height: 80});
    made.setInnerContainerSize({width: 80, height: 80});
    return made;
}
var kinds = [
    function () {
        var stencil = cc.DrawNode.create();
        stencil.drawSolidRect({x: 0, y: 0}, {x: 80, y: 80}, colour(255, 255, 255));
        return cc.ClippingNode.create(stencil);
    },
    layout(0),
    layout(1),
    function () { return cc.ScrollView.create({width: 80, height: 80}); },
    uiScrollView,
];

function rect(c, left, bottom, right, top) {
    var made = cc.LayerColor.create(c, right - left, top - bottom);
    made.setPosition(left, bottom);
    return made;
}
// Rows: whether the squares' z is global (else local), the container's global z.
var rows = [[false, 0], [true, 0], [false, 2], [true, -3]];
kinds.forEach(function (kind, column) {
    rows.forEach(function (row, index) {
        var container = kind();
        container.setPosition(50 + 190 * column, 500 - 150 * index);
        container.setGlobalZOrder(row[1]);
        scene.addChild(container);
        [[rect(colour(0, 255, 0), 20, 20, 100, 100), 5],
         [rect(colour(255, 0, 0), 10, 10, 100, 50), 0],
         [rect(colour(0, 0, 255), -20, -20, 60, 60), -2]].forEach(function (square) {
            if (row[0]) {
                square[0].setGlobalZOrder(square[1]);
                container.addChild(square[0]);
            } else {
                container.addChild(square[0], square[1]);
            }
        });
    });
});

atFrames({2: function () { log("drawn"); }});

require("../frames.js");

// Clipping containers inside a clipping node's stencil count there with what
// they draw within their own clip, each cell beside a plain stencil that
// gives the same picture. Every cell is a clipping node holding a red
// 100 x 100 square at its origin; its stencil, by rows from the top:
// - shows the square (20, 20) to (60, 60): a plain white rectangle; a
//   clipping node of that stencil holding a white (0, 0) to (80, 80); a
//   stencil layout of that rectangle holding the same; a clipping node whose
//   stencil is that clipping node; a clipping node of stencil (10, 10) to
//   (70, 70) holding that clipping node; a stencil layout holding a stencil
//   layout; a clipping node of threshold 0.5 whose stencil is the rectangle
//   at alpha 0.7 and a strip beside it at 0.3; and, in a clipping node of
//   threshold 0.5 itself, a clipping node of threshold 1 whose stencil is
//   (20, 20) to (80, 80) at alpha 0.3 holding an opaque white (0, 0) to
//   (60, 60) and a white strip beside it at alpha 0.3;
// - shows the ring of (0, 0) to (80, 80) around that square: four plain
//   rectangles; an inverted clipping node holding the white square; an
//   inverted clipping node whose stencil is a stencil layout; then, in an
//   inverted clipping node, shows all but the square: the plain rectangle,
//   the clipping node, the stencil layout; then all but the ring: the four
//   plain rectangles, the inverted clipping node;
// - shows (30, 30) to (50, 50): clipping nodes nested (each holding the
//   next) to the eighth level, the innermost's stencil that square and the
//   others' the (20, 20) to (60, 60) rectangle; the plain square; then to
//   the ninth level, which draws unclipped, so that the square shows
//   (logged); then inside a clipping node of stencil (-10, -10) to
//   (110, 110): the plain rectangle, the clipping node, the clipping node
//   whose stencil is a clipping node.
// The last frame is captured (pixels.txt).
var scene = greyScene();
var white = colour(255, 255, 255);

function box(left, bottom, right, top, alpha) {
    var made = cc.DrawNode.create();
    made.drawSolidRect({x: left, y: bottom}, {x: right, y: top}, {r: 255, g: 255, b: 255, a: alpha || 255});
    return made;
}
function group(nodes) {
    var made = new cc.Node();
    nodes.forEach(function (node) { made.addChild(node); });
    return made;
}
function clip(stencil, children, inverted, threshold) {
    var made = cc.ClippingNode.create(stencil);
    children.forEach(function (child) { made.addChild(child); });
    made.setInverted(!!inverted);
    if (threshold) made.setAlphaThreshold(threshold);
    return made;
}
function layout(left, bottom, size, children) {
    var made = new ccui.Layout();
    made.setContentSize({width: size, height: size});
    made.setClippingEnabled(true);
    made.setClippingType(0);
    made.setPosition(left, bottom);
    children.forEach(function (child) { made.addChild(child); });
    return made;
}

function rectangle() { return box(20, 20, 60, 60); }
function whiteSquare() { return box(0, 0, 80, 80); }
function clipped() { return clip(rectangle(), [whiteSquare()]); }
function laidOut() { return layout(20, 20, 40, [box(-20, -20, 60, 60)]); }
function ring() {
    return group([box(0, 0, 20, 80), box(60, 0, 80, 80), box(20, 0, 60, 20), box(20, 60, 60, 80)]);
}
// Clipping nodes `depth` levels deep, each holding the next.
function chain(depth) {
    var inner = clip(box(30, 30, 50, 50), [whiteSquare()]);
    for (var level = depth - 1; level > 0; level--) inner = clip(rectangle(), [inner]);
    return inner;
}

var rows = [
    [rectangle, clipped, laidOut,
     function () { return clip(clipped(), [whiteSquare()]); },
     function () { return clip(box(10, 10, 70, 70), [clipped()]); },
     function () { return layout(10, 10, 60, [layout(10, 10, 40, [box(-20, -20, 60, 60)])]); },
     function () { return clip(group([box(20, 20, 60, 60, 178), box(60, 0, 80, 80, 76)]), [whiteSquare()], false, 0.5); },
     function () {
         return {threshold: 0.5,
                 stencil: clip(box(20, 20, 80, 80, 76), [box(0, 0, 60, 60), box(60, 0, 80, 80, 76)])};
     }],
    [ring, function () { return clip(rectangle(), [whiteSquare()], true); },
     function () { return clip(laidOut(), [whiteSquare()], true); },
     function () { return {inverted: true, stencil: rectangle()}; },
     function () { return {inverted: true, stencil: clipped()}; },
     function () { return {inverted: true, stencil: laidOut()}; },
     function () { return {inverted: true, stencil: ring()}; },
     function () { return {inverted: true, stencil: clip(rectangle(), [whiteSquare()], true)}; }],
    [function () { return chain(7); }, function () { return box(30, 30, 50, 50); },
     function () { return chain(8); },
     function () { return {inside: true, stencil: rectangle()}; },
     function () { return {inside: true, stencil: clipped()}; },
     function () { return {inside: true, stencil: clip(clipped(), [whiteSquare()])}; }],
];

rows.forEach(function (row, index) {
    row.forEach(function (make, column) {
        var made = make();
        var cell = made.stencil ? made : {stencil: made};
        var outer = clip(cell.stencil, [cc.LayerColor.create(colour(255, 0, 0), 100, 100)], cell.inverted,
                         cell.threshold);
        var x = 10 + 120 * column;
        var y = 500 - 170 * index;
        if (cell.inside) {
            outer = clip(box(-10, -10, 110, 110), [outer]);
        }
        outer.setPosition(x, y);
        scene.addChild(outer);
    });
});

atFrames({2: function () { log("drawn"); }});

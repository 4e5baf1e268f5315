// Polygons freed with destroy() and cp.shapeDestroy beside many new ones:
// the freed polygon's objects stand for nothing, as those of one freed with
// cp.shapeFree do (getHandle() 0, calls refused), so they never reach a
// polygon made later at the same address, and collecting them frees
// nothing of the new ones. Circles and segments keep theirs: destroy()
// frees nothing of them, as in Chipmunk 6.2.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var square = [0, 0, 0, 1, 1, 1, 1, 0];
var refused = "Error processing arguments";

var space = new cp.Space();
var body = space.addBody(new cp.Body(1, 1));

function standsForNothing(shape) {
    return shape.getHandle() === 0 && thrown(function () { shape.getFriction(); }) === refused &&
           thrown(function () { shape.setFriction(7); }) === refused;
}

var ways = {
    "destroy()": function (shape) { shape.destroy(); },
    "cp.shapeDestroy": function (shape) { cp.shapeDestroy(shape.getHandle()); },
};

Object.keys(ways).forEach(function (wayName) {
    var stale = [];
    for (var n = 0; n < 40; n++) {
        var polygon = new cp.PolyShape(body, square, zero);
        if (n % 2) space.addShape(polygon);
        ways[wayName](polygon);
        stale.push(polygon);
    }
    check(wayName + ": the freed polygons stand for nothing", stale.every(standsForNothing), true);
    var fresh = [];
    for (n = 0; n < 80; n++) fresh.push(space.addShape(new cp.PolyShape(body, square, zero)));
    stale.forEach(function (polygon) { try { polygon.setFriction(7); } catch (e) {} });
    check(wayName + ": no new polygon was changed", fresh.every(function (p) { return p.getFriction() === 0; }), true);
    stale = null;
    forceGC();
    check(wayName + ": collecting the freed ones freed no new one", fresh.every(function (polygon) {
        return polygon.getHandle() !== 0 && space.containsShape(polygon) === 1 && polygon.getNumVerts() === 4;
    }), true);
    space.step(1 / 60);
    fresh.forEach(function (polygon) { space.removeShape(polygon); });
    fresh = null;
    forceGC();
});

// A freed polygon's own handle names nothing, freed either way.
var byHandle = cp.boxShapeNew(body.getHandle(), 1, 1);
cp.shapeDestroy(byHandle);
checkThrows("cp.shapeDestroy: the handle names nothing", function () { cp.shapeGetFriction(byHandle); }, refused);

var circle = new cp.CircleShape(body, 1, zero);
var segment = new cp.SegmentShape(body, zero, {x: 1, y: 0}, 0);
[circle, segment].forEach(function (shape) {
    var handle = shape.getHandle();
    shape.destroy();
    cp.shapeDestroy(handle);
    check("destroy() keeps a " + (shape === circle ? "circle" : "segment"),
          shape.getHandle() === handle && space.addShape(shape) === shape, true);
});
space.step(1 / 60);

summary("cp destroyed polygons");

// Every shape kind's geometry (circle radius and offset, segment ends and
// radius, polygon vertices and offset, box width, height and sides) at 1,
// 1e150, 1e300, Infinity and NaN, made with the constructors and the free
// functions: a value beyond 1e9 or not finite is refused with a message
// naming the call. Each shape made falls onto shapes of every kind and is
// then moved with update(), its body moved to the value: 120 steps return
// and nothing ends the process.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var bound = " must be finite and within 1e9 of zero.";
var circle = "cpCircleShapeNew: the radius and the offset" + bound;
var segment = "cpSegmentShapeNew: the ends and the radius" + bound;
var poly = "cpPolyShapeNew: the vertices and the offset" + bound;
var box = "cpBoxShapeNew: the width and the height" + bound;
var box2 = "cpBoxShapeNew2: the box's sides" + bound;
var update = "cpShapeUpdate: the position must be finite and within 1e9 of zero, and the rotation's parts " +
             "between -1 and 1.";
var values = [1, 1e150, 1e300, Infinity, NaN, -Infinity];

function handle(body) { return body.getHandle(); }

// Each row makes a shape on the body with the value in one place.
var rows = [
    ["CircleShape radius", circle, function (b, v) { return new cp.CircleShape(b, v, zero); }],
    ["CircleShape offset", circle, function (b, v) { return new cp.CircleShape(b, 5, {x: v, y: 0}); }],
    ["circleShapeNew radius", circle, function (b, v) { return cp.circleShapeNew(handle(b), v, zero); }],
    ["SegmentShape end", segment, function (b, v) { return new cp.SegmentShape(b, {x: -5, y: 0}, {x: v, y: 0}, 1); }],
    ["SegmentShape radius", segment,
     function (b, v) { return new cp.SegmentShape(b, {x: -5, y: 0}, {x: 5, y: 0}, v); }],
    ["segmentShapeNew end", segment,
     function (b, v) { return cp.segmentShapeNew(handle(b), {x: v, y: v}, {x: 5, y: 0}, 1); }],
    ["PolyShape vertex", poly, function (b, v) { return new cp.PolyShape(b, [0, 0, v, 1, 1, 0], zero); }],
    ["PolyShape offset", poly,
     function (b, v) { return new cp.PolyShape(b, [-5, -5, -5, 5, 5, 5, 5, -5], {x: 0, y: v}); }],
    ["boxShapeNew width", box, function (b, v) { return cp.boxShapeNew(handle(b), v, 10); }],
    ["boxShapeNew height", box, function (b, v) { return cp.boxShapeNew(handle(b), 10, v); }],
    ["boxShapeNew2", box2, function (b, v) { return cp.boxShapeNew2(handle(b), {l: -5, b: -5, r: v, t: 5}); }],
];

// Ground of every kind, side by side on the space's static body.
function world() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.setSleepTimeThreshold(0.5);
    var ground = space.getStaticBody();
    space.addStaticShape(new cp.CircleShape(ground, 10, {x: -150, y: 0}));
    space.addStaticShape(new cp.SegmentShape(ground, {x: -70, y: 0}, {x: -30, y: 0}, 2));
    space.addStaticShape(new cp.PolyShape(ground, [40, -10, 50, 0, 60, -10], zero));
    addTo(space, cp.boxShapeNew2(ground.getHandle(), {l: 140, b: -10, r: 160, t: 0}));
    return space;
}

// Shapes made by handle, freed with their space.
var byHandle = [];

function addTo(space, shape) {
    if (typeof shape === "number") {
        byHandle.push(shape);
        cp.spaceAddShape(space.getHandle(), shape);
    } else {
        space.addShape(shape);
    }
    return shape;
}

function destroy(space) {
    space.destroy();
    byHandle.splice(0).forEach(function (shape) { cp.shapeFree(shape); });
}

function updated(shape, pos, rot) {
    return thrown(function () {
        if (typeof shape === "number") cp.shapeUpdate(shape, pos, rot);
        else shape.update(pos, rot);
    });
}

// What went otherwise than asked for one row and value.
function failuresOf(row, value) {
    var failures = [];
    var space = world();
    var bodies = [-150, -50, 50, 150].map(function (x) {
        var body = space.addBody(new cp.Body(1, 100));
        body.setPos({x: x, y: 30});
        return body;
    });
    var shapes = [];
    bodies.forEach(function (body) {
        var made = thrown(function () { shapes.push(addTo(space, row[2](body, value))); });
        var want = value === 1 ? "no exception" : row[1];
        if (made !== want && failures.indexOf(made) < 0) failures.push(made);
    });
    for (var i = 0; i < 60; i++) space.step(1 / 60);
    shapes.forEach(function (shape) {
        var ok = Math.abs(value) <= 1 ? "no exception" : update;
        [updated(shape, {x: value, y: 0}, {x: 1, y: 0}), updated(shape, zero, {x: value, y: 0})].forEach(
            function (got) { if (got !== ok) failures.push("update: " + got); });
    });
    bodies[0].setPos({x: value, y: value});
    for (i = 0; i < 60; i++) space.step(1 / 60);
    destroy(space);
    return failures.join("; ");
}

rows.forEach(function (row) {
    values.forEach(function (value) { check(row[0] + " " + value, failuresOf(row, value), ""); });
});

// Shapes at the bound: a static circle moved to 1e9 with update() under a
// falling box 1e9 wide.
(function () {
    var space = world();
    var ground = new cp.CircleShape(space.getStaticBody(), 5, zero);
    space.addStaticShape(ground);
    check("update() of a static shape in bounds", updated(ground, {x: 1e9, y: 0}, {x: 0, y: 1}), "no exception");
    check("update() beyond the bound", updated(ground, {x: 2e9, y: 0}, {x: 0, y: 1}), update);
    space.reindexStatic();
    var body = space.addBody(new cp.Body(1, 100));
    body.setPos({x: 1e9, y: 20});
    addTo(space, cp.boxShapeNew(body.getHandle(), 1e9, 1));
    for (var i = 0; i < 120; i++) space.step(1 / 60);
    check("a box of 1e9 on a circle at 1e9 steps", body.getPos().y < 20, true);
    destroy(space);
})();
summary("shape geometry");

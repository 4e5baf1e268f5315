require("../../script-support/check.js");

// A space with a static ground (type 1) and boxes dropped on it (type 2).
function scene() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    var ground = space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0));
    ground.setCollisionType(1);
    var boxes = [];
    for (var i = 0; i < 2; i++) {
        var body = space.addBody(new cp.Body(1, cp.momentForPoly(1, [-5, -5, -5, 5, 5, 5, 5, -5], {x: 0, y: 0})));
        body.setPos({x: i * 30, y: 10 + i * 5});
        var shape = space.addShape(new cp.PolyShape(body, [-5, -5, -5, 5, 5, 5, 5, -5], {x: 0, y: 0}));
        shape.setCollisionType(2);
        boxes.push({body: body, shape: shape});
    }
    return {space: space, ground: ground, boxes: boxes};
}

function run(space, steps) {
    for (var i = 0; i < steps; i++) space.step(1 / 60);
}

// ---- handlers: object mode, order of the pair, begin results ----
var s = scene();
var calls = {begin: 0, pre: 0, post: 0, separate: 0};
var keptArbiter = null, orderOk = true, spaceOk = true;
s.space.addCollisionHandler(2, 1, function (arbiter, space) {
    calls.begin++;
    var bodies = arbiter.getBodies();
    orderOk = orderOk && bodies[1] === s.space.getStaticBody();
    spaceOk = spaceOk && space === s.space;
    keptArbiter = arbiter;
}, function () { calls.pre++; }, function () { calls.post++; }, function () { calls.separate++; });
run(s.space, 60);
check("one begin per box", calls.begin, 2);
check("pre and post run every step", calls.pre > 2 && calls.post > 2, true);
check("the pair in registration order", orderOk, true);
check("the space object itself", spaceOk, true);
checkThrows("an arbiter kept past its step", function () { keptArbiter.getShapes(); }, "Error processing arguments");
var restingY = s.boxes[0].body.getPos().y;
check("boxes rest on the ground", restingY > 4.8 && restingY < 5.01, true);

// Re-registering the pair the other way round replaces the record.
var replaced = 0;
s.space.addCollisionHandler(1, 2, null, function () { replaced++; return true; }, null, null);
var before = calls.pre;
run(s.space, 2);
check("the replaced record calls no more", calls.pre, before);
check("the new record calls", replaced > 0, true);
s.space.removeCollisionHandler(2, 1);
s.space.removeCollisionHandler(7, 8);
var afterRemoval = replaced;
run(s.space, 2);
check("removed: nothing calls", replaced, afterRemoval);

// ---- begin returning false ignores the collision; a throwing one too ----
[["returns false", function () { return false; }], ["throws", function () { throw new Error("boom"); }]].forEach(function (c) {
    var t = scene();
    t.space.addCollisionHandler(1, 2, c[1], null, null, null);
    run(t.space, 60);
    check("begin that " + c[0] + " lets the box fall through", t.boxes[0].body.getPos().y < -10, true);
});

// ---- handle mode through the free functions ----
var h = scene();
var seen = [];
cp.spaceAddCollisionHandler(h.space.getHandle(), 1, 2, function (arbiter, space) {
    seen.push(typeof arbiter + " " + (space === h.space.getHandle()));
    var pair = cp.arbiterGetBodies(arbiter);
    seen.push(pair[0] === h.space.getStaticBody().getHandle());
    return true;
}, null, null, null);
run(h.space, 60);
check("handle mode gives numbers", seen[0], "number true");
check("arbiterGetBodies gives handles in order", seen[1], true);
cp.spaceRemoveCollisionHandler(h.space.getHandle(), 2, 1);

// ---- two spaces share a pair ----
var a = scene(), b = scene();
var aCalls = 0, bCalls = 0;
a.space.addCollisionHandler(1, 2, function () { aCalls++; }, null, null, null);
b.space.addCollisionHandler(1, 2, function () { bCalls++; }, null, null, null);
run(a.space, 60);
run(b.space, 60);
check("each space keeps its own handler", aCalls + "," + bCalls, "2,2");
b.space.removeCollisionHandler(1, 2);
var c2 = scene();
c2.space.addCollisionHandler(1, 2, function () { aCalls++; }, null, null, null);
run(c2.space, 60);
check("removing one space's handler leaves the other's", aCalls, 4);

// ---- the default handler, and the pair (0, 0) replacing it ----
var d = scene();
d.ground.setCollisionType(0);
d.boxes.forEach(function (box) { box.shape.setCollisionType(0); });
var defaults = 0, zeroPair = 0;
d.space.setDefaultCollisionHandler(function () { defaults++; return true; }, null, null, null);
run(d.space, 30);
check("the default handler", defaults, 2);
d.space.addCollisionHandler(0, 0, null, function () { zeroPair++; }, null, null);
run(d.space, 2);
check("(0, 0) replaced the default", zeroPair > 0, true);

// ---- post-step calls ----
var p = scene();
var ran = 0;
p.space.addPostStepCallback(function () { ran++; });
run(p.space, 3);
check("a post-step call runs once", ran, 1);

// ---- changes from a call-out ----
var m = scene();
var refused = "", removedLater = false;
m.space.addCollisionHandler(1, 2, function (arbiter, space) {
    var shapes = arbiter.getShapes();
    refused = thrown(function () { space.removeShape(shapes[0]); });
    space.addPostStepCallback(function () { space.removeShape(shapes[0]); removedLater = true; });
    return true;
}, null, null, null);
run(m.space, 60);
check("removing from a call-out is refused",
      refused, "This operation cannot be done safely during a call to cpSpaceStep() or during a query. Put these calls into a post-step callback.");
check("the post-step removal ran", removedLater, true);
var stepped = "";
var n = scene();
n.space.addCollisionHandler(1, 2, function (arbiter, space) { stepped = thrown(function () { space.step(1); }); }, null, null, null);
run(n.space, 60);
check("stepping from a call-out is refused", stepped, "A space cannot be stepped during its own step, query or iteration.");

// ---- collections in the middle of a step ----
var g = scene();
var collected = 0;
g.space.addCollisionHandler(1, 2, null, function () {
    new cp.Body(1, 1);
    new cp.CircleShape(new cp.Body(1, 1), 1, {x: 0, y: 0});
    forceGC();
    collected++;
}, null, null);
run(g.space, 60);
check("collections during steps", collected > 10, true);

// ---- queries ----
var q = scene();
run(q.space, 60);
var found = [];
q.space.pointQuery({x: 0, y: 5}, 0xffffffff, 0, function (shape) { found.push(shape); });
check("pointQuery finds the box", found.length === 1 && found[0] === q.boxes[0].shape, true);
found = [];
q.boxes[0].shape.setLayers(2);
q.space.pointQuery({x: 0, y: 5}, 1, 0, function (shape) { found.push(shape); });
check("pointQuery honours the layers", found.length, 0);
found = [];
q.space.bbQuery({l: -100, b: -1, r: 100, t: 100}, 0xffffffff, 0, function (shape) { found.push(shape); });
check("bbQuery", found.length, 3);
var nearest = [];
q.space.nearestPointQuery({x: 0, y: 30}, 100, 0xffffffff, 0, function (shape, d, point) { nearest.push([shape, d, point]); });
check("nearestPointQuery", nearest.length, 3);
var segs = [];
q.space.segmentQuery({x: -50, y: 5}, {x: 50, y: 5}, 0xffffffff, 0, function (shape, t, n) { segs.push(n.x); });
check("segmentQuery normals", segs.length === 2 && segs.indexOf(-1) >= 0, true);
checkThrows("segmentQuery with a null start", function () {
    q.space.segmentQuery(null, {x: 1, y: 1}, 0xffffffff, 0, function () {});
}, "Not a valid JS object");
var first = q.space.segmentQueryFirst({x: -50, y: 5}, {x: 50, y: 5}, 0xffffffff, 0);
check("segmentQueryFirst t", first.t, 0.45);
check("segmentQueryFirst shape is a Shape", first.shape instanceof cp.Shape && first.shape !== q.boxes[0].shape, true);
check("segmentQueryFirst miss", q.space.segmentQueryFirst({x: -50, y: 50}, {x: 50, y: 50}, 0xffffffff, 0), null);
var near = q.space.nearestPointQueryNearest({x: 0, y: 30}, 100, 0xffffffff, 0);
check("nearestPointQueryNearest", near.p.y.toFixed(1) + " " + (Math.abs(near.d - (30 - near.p.y)) < 1e-9), "9.9 true");
check("nearestPointQueryNearest miss", q.space.nearestPointQueryNearest({x: 0, y: 300}, 1, 0xffffffff, 0), null);

// ---- iteration ----
var bodies = 0, shapes = 0, constraints = 0;
q.space.addConstraint(new cp.PinJoint(q.boxes[0].body, q.boxes[1].body, {x: 0, y: 0}, {x: 0, y: 0}));
q.space.eachBody(function (body) { bodies++; });
q.space.eachShape(function (shape) { shapes++; });
q.space.eachConstraint(function (constraint) { constraints++; });
check("each*", bodies + " " + shapes + " " + constraints, "2 3 1");
var arbiterFirst = [];
q.space.addCollisionHandler(1, 2, null, function () { return true; }, null, null);
run(q.space, 1);
q.boxes[0].body.eachShape(function (shape) { check("body eachShape", shape, q.boxes[0].shape); });
q.boxes[0].body.eachArbiter(function (arbiter) { arbiterFirst.push(arbiter.getBodies()[0] === q.boxes[0].body); });
check("eachArbiter puts the body first", arbiterFirst.length > 0 && arbiterFirst.every(Boolean), true);
checkThrows("eachBody with no function", function () { q.space.eachBody(); }, "Invalid number of arguments");

// ---- spaces that go: members and handlers let go, nothing freed twice ----
for (var round = 0; round < 3; round++) {
    var gone = scene();
    gone.space.addCollisionHandler(1, 2, function () { return true; }, null, null, function () {});
    gone.space.addPostStepCallback(function () {});
    run(gone.space, 30);
}
gone = null;
forceGC();
forceGC();
check("collections after spaces went", true, true);

summary("cp space");

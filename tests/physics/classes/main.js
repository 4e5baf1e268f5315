require("../../script-support/check.js");

var zero = {x: 0, y: 0};

// ---- Body ----
var body = new cp.Body(2, 10);
check("init returns the same object", body.init(2, 10), body);
check("m_inv after init", body.m_inv, 0.5);
body.setVel({x: 3, y: 4});
check("vx, vy", body.vx + "," + body.vy, "3,4");
check("getVel gives new objects", body.getVel() !== body.getVel(), true);
var flags = ["isSleeping", "isRogue", "isStatic"].map(function (m) { return body[m](); });
check("library booleans", JSON.stringify(flags), "[0,1,0]");
check("initStatic returns the same object", new cp.Body(1, 1).initStatic() instanceof cp.Body, true);
check("getSpace of a body in no space", body.getSpace(), null);
body.applyImpulse({x: 2, y: 0}, {x: 0, y: 1});
check("applyImpulse at an offset", body.vx.toFixed(3) + " " + body.getAngVel().toFixed(3), "4.000 -0.200");
body.setPos({x: 10, y: 0});
check("local2World", JSON.stringify(body.local2World({x: 1, y: 0})), '{"x":11,"y":0}');
check("world2Local", JSON.stringify(body.world2Local({x: 11, y: 0})), '{"x":1,"y":0}');
body.setVelLimit(1);
check("velocity limits are kept", body.getVelLimit(), 1);
var bodyErrors = [
    ["setMass(0)", function () { body.setMass(0); }, "Mass must be positive and non-zero."],
    ["setMoment(NaN)", function () { body.setMoment(NaN); }, "Moment of Inertia must be positive and non-zero."],
    ["sleep of a rogue body", function () { body.sleep(); }, "Cannot put a rogue body to sleep."],
    ["getPos with an argument", function () { body.getPos(1); }, "Invalid number of arguments"],
    ["setAngVel without one", function () { body.setAngVel(); }, "Invalid number of arguments"],
];
bodyErrors.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });
["setAngle", "setAngVel", "setTorque", "setVelLimit", "setAngVelLimit"].forEach(function (m) {
    body[m](NaN);
    check(m + " takes NaN", thrown(function () { body[m](-1); }), "no exception");
});
body.destroy();
check("destroy leaves the body usable", body.getMass(), 2);

// ---- CircleShape, SegmentShape, Shape ----
var circle = new cp.CircleShape(body, 5, zero);
check("circle radius", circle.getRadius(), 5);
check("circle offset", JSON.stringify(circle.getOffset()), '{"x":0,"y":0}');
checkThrows("Shape refuses", function () { new cp.Shape(); }, "No constructor");
checkThrows("Shape with an argument", function () { new cp.Shape(1); }, "Invalid number of arguments");
var segment = new cp.SegmentShape(body, zero, {x: 10, y: 0}, 1);
check("segment radius", segment.getRadius(), 1);
checkThrows("segment with three arguments", function () { new cp.SegmentShape(body, zero, zero); }, "Invalid number of arguments");
segment.setNeighbors({x: -1, y: 1}, {x: 12, y: 0});
check("tangents", JSON.stringify(segment.a_tangent) + JSON.stringify(segment.b_tangent), '{"x":-1,"y":1}{"x":2,"y":0}');
segment.setSensor(1);
check("sensor", segment.getSensor(), 1);
check("active outside a space", segment.active(), false);
segment.setLayers(2147483648);
check("layers above 2^31", segment.getLayers(), 2147483648);
segment.setCollisionType(-1);
check("collision types are tags", segment.getCollisionType(), 4294967295);
checkThrows("setSensor(NaN)", function () { segment.setSensor("x"); }, "Error processing arguments");
segment.bb_l = -5;
check("bb sides are writable", segment.bb_l, -5);
check("getBody", segment.getBody(), body);
var moved = new cp.CircleShape(new cp.Body(1, 1), 1, zero);
moved.setBody(new cp.Body(2, 2));
forceGC();
check("setBody keeps the new body alive", moved.getBody().getMass(), 2);
check("pointQuery", circle.pointQuery({x: 10, y: 0}) + " " + circle.pointQuery({x: 100, y: 0}), "1 0");

// ---- PolyShape and its planes ----
var poly = new cp.PolyShape(new cp.Body(1, 1), [0, 0, 0, 1, 1, 1, 1, 0], {x: 1, y: 0});
check("verts", JSON.stringify(poly.verts), "[1,0,1,1,2,1,2,0]");
check("getNumVerts", poly.getNumVerts(), 4);
var planes = poly.planes;
check("planes", planes.length + " " + (poly.planes[2] === planes[2]), "4 true");
check("plane values", JSON.stringify(planes[0].n) + " " + planes[0].d, '{"x":-1,"y":0} -1');
checkThrows("getVert beyond the count", function () { poly.getVert(4); }, "Index out of range.");
check("getVert(0.9) is vertex 0", JSON.stringify(poly.getVert(0.9)), '{"x":1,"y":0}');
var boxes = [poly.update(zero, {x: 1, y: 0}), poly.update(zero, {x: 0, y: 1})].map(JSON.stringify);
check("update by rotation", boxes[0] !== boxes[1], true);
poly.update(zero, {x: 1, y: 0});

// ---- query records ----
var hit = poly.segmentQuery({x: 0, y: 0.5}, {x: 4, y: 0.5});
check("segment query t", hit.t, 0.25);
check("hitPoint", JSON.stringify(hit.hitPoint({x: 0, y: 0.5}, {x: 4, y: 0.5})), '{"x":1,"y":0.5}');
hit.t = 0.1;
check("hitDist rounds to single precision", hit.hitDist(zero, {x: 1, y: 0}), 0.10000000149011612);
checkThrows("assigning null to n", function () { hit.n = null; }, "Not a valid JS object");
check("n unchanged", hit.n.x, -1);
check("a miss gives null", poly.segmentQuery({x: 0, y: 5}, {x: 4, y: 5}), null);
var near = circle.nearestPointQuery({x: 20, y: 0});
check("nearestPointQuery", near.d + " " + (near.shape !== circle) + " " + (near.shape !== near.shape), "5 true true");

// ---- joints ----
var a = new cp.Body(1, 1), b = new cp.Body(1, 1);
var jointCases = [
    ["PivotJoint with one point", function () { return new cp.PivotJoint(a, b, {x: 10, y: 0}); }],
    ["PivotJoint with two anchors", function () { return new cp.PivotJoint(a, b, zero, {x: 5, y: 5}); }],
    ["RatchetJoint from a numeral", function () { return new cp.RatchetJoint(a, b, "0.5", 1).getPhase(); }],
];
check(jointCases[0][0], jointCases[0][1]() instanceof cp.PivotJoint, true);
check(jointCases[1][0], jointCases[1][1]().getAnchr2().y, 5);
check(jointCases[2][0], jointCases[2][1](), 0.5);
var counts = [
    ["PivotJoint with two", function () { new cp.PivotJoint(a, b); }],
    ["PivotJoint with five", function () { new cp.PivotJoint(a, b, zero, zero, zero); }],
    ["SlideJoint with five", function () { new cp.SlideJoint(a, b, zero, zero, 10); }],
    ["DampedSpring with six", function () { new cp.DampedSpring(a, b, zero, zero, 1, 2); }],
];
counts.forEach(function (c) { checkThrows(c[0], c[1], "Invalid number of arguments"); });
var pin = new cp.PinJoint(a, b, zero, {x: 3, y: 4});
check("pin distance", pin.getDist(), 5);
checkThrows("getDist(1)", function () { pin.getDist(1); }, "Invalid number of arguments");
checkThrows("setAnchr1(null)", function () { pin.setAnchr1(null); }, "Not a valid JS object");
pin.setDist("x");
check("setDist of a non-numeric string stores NaN", pin.getDist(), NaN);
pin.setMaxForce("100");
check("setMaxForce from a numeral", pin.getMaxForce(), 100);
pin.setMaxForce(-5);
check("a negative max force is stored", pin.getMaxForce(), -5);
check("getA is the body object", pin.getA(), a);
var gear = new cp.GearJoint(a, b, 0, 2);
check("joints answer Constraint methods", gear.getImpulse(), 0);
gear.setRatio(4);
check("gear ratio", gear.getRatio(), 4);
var motor = new cp.SimpleMotor(a, b, 1);
motor.setRate(2);
check("motor rate", motor.getRate(), 2);
checkThrows("a PinJoint method on a SlideJoint",
            function () { cp.PinJoint.prototype.getDist.call(new cp.SlideJoint(a, b, zero, zero, 1, 2)); },
            "Invalid jsthis object");
checkThrows("a Body method on a shape", function () { cp.Body.prototype.getMass.call(circle); }, "Invalid jsthis object");
checkThrows("a shape for a body", function () { new cp.PinJoint(circle, b, zero, zero); }, "Error processing arguments");

// ---- arbiters inside a step ----
var space = new cp.Space();
check("space defaults", [space.getIterations(), space.getCollisionPersistence(), JSON.stringify(space.getGravity()),
                         space.isLocked()].join(" "), '10 3 {"x":0,"y":0} 0');
space.setGravity({x: 0, y: -100});
var floorShape = space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));
var dropBody = space.addBody(new cp.Body(1, 1));
dropBody.setPos({x: 0, y: 5});
var dropShape = space.addShape(new cp.CircleShape(dropBody, 1, zero));
floorShape.setCollisionType(1);
dropShape.setCollisionType(2);
var seen = null;
space.addCollisionHandler(2, 1, null, function (arbiter) {
    if (seen) return true;
    seen = {
        shapes: arbiter.a === dropShape && arbiter.b === floorShape,
        bodies: arbiter.body_a === dropBody,
        count: arbiter.getCount(),
        depth: arbiter.getDepth(0.9) === arbiter.getDepth(0),
        normal: arbiter.getNormal(0).y,
        badIndex: thrown(function () { arbiter.getPoint(5); }),
        nanIndex: thrown(function () { arbiter.getDepth("x"); }),
        first: arbiter.isFirstContact(),
    };
    return true;
}, null, null);
for (var i = 0; i < 60; i++) space.step(1 / 60);
check("arbiter shapes and bodies", seen.shapes && seen.bodies, true);
check("arbiter contacts", seen.count + " " + seen.depth, "1 true");
check("arbiter normal", seen.normal, -1);
check("contact index out of range", seen.badIndex, "Index error: The specified contact index is invalid for this arbiter");
check("contact index NaN", seen.nanIndex, "Error processing arguments");
check("isFirstContact is a number", typeof seen.first, "number");
check("pointQueryFirst gives the shape's own object", space.pointQueryFirst(dropBody.getPos(), 4294967295, 0), dropShape);
check("pointQueryFirst miss", space.pointQueryFirst({x: 0, y: 90}, 4294967295, 0), null);
check("containsShape", space.containsShape(dropShape) + " " + space.containsShape(circle), "1 0");
checkThrows("init on a space in use", function () { space.init(); },
            "A space that holds bodies, shapes or constraints cannot be initialised again.");
space.setIterations(0);
space.setDamping(-1);
space.setCollisionSlop(NaN);
space.step(1 / 60);
check("odd settings step as 6.2 did", space.getIterations(), 0);
checkThrows("setIterations of a string", function () { space.setIterations("x"); }, "Error processing arguments");
var spent = new cp.Space();
spent.destroy();
checkThrows("a destroyed space refuses use", function () { spent.step(1); }, "Error processing arguments");
spent = null;
var polyGone = new cp.PolyShape(body, [0, 0, 0, 1, 1, 1, 1, 0], zero);
polyGone.destroy();
checkThrows("a destroyed polygon refuses use", function () { polyGone.getNumVerts(); }, "Error processing arguments");
polyGone = null;
forceGC();
summary("cp classes");

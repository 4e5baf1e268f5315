require("../../script-support/check.js");
require("lists.js");

// ---- the lists ----
var onCp = Object.keys(cp).filter(function (k) { return typeof cp[k] === "function" && /^[a-z]/.test(k); });
check("283 functions on cp", onCp.length, 283);
var wrongLength = [], missing = [];
[generatedFunctions, handWrittenFunctions].forEach(function (list) {
    Object.keys(list).forEach(function (name) {
        if (typeof cp[name] !== "function") missing.push(name);
        else if (cp[name].length !== list[name]) wrongLength.push(name + " " + cp[name].length);
    });
});
check("every listed function is there", missing.join(" "), "");
check("every length as listed", wrongLength.join(" "), "");
check("the generated ones come first, the hand-written last",
      onCp.slice(273).join(" "), Object.keys(handWrittenFunctions).join(" "));
var notPermanent = onCp.filter(function (name) {
    var d = Object.getOwnPropertyDescriptor(cp, name);
    return !d.enumerable || d.configurable;
});
check("all enumerable and permanent", notPermanent.length, 0);

// ---- twins: a function and its method give equal results on the same objects ----
var space = new cp.Space();
space.setGravity({x: 0, y: -10});
var body = space.addBody(new cp.Body(3, 7));
body.setPos({x: 1, y: 2});
body.setVel({x: 0.5, y: -1});
body.setAngle(0.3);
var shape = space.addShape(new cp.PolyShape(body, [-1, -1, -1, 1, 1, 1, 1, -1], {x: 0, y: 0}));
shape.setFriction(0.4);
var circle = space.addShape(new cp.CircleShape(body, 2, {x: 0.5, y: 0}));
var pin = space.addConstraint(new cp.PinJoint(body, space.getStaticBody(), {x: 0, y: 0}, {x: 0, y: 5}));
space.step(0.01);
var twins = [
    [body, "bodyGetMass", "getMass"], [body, "bodyGetPos", "getPos"], [body, "bodyGetRot", "getRot"],
    [body, "bodyGetVel", "getVel"], [body, "bodyKineticEnergy", "kineticEnergy"], [body, "bodyIsStatic", "isStatic"],
    [body, "bodyGetSpace", "getSpace"], [body, "bodyLocal2World", "local2World", {x: 1, y: 1}],
    [shape, "shapeGetBB", "getBB"], [shape, "shapeGetFriction", "getFriction"], [shape, "shapeGetBody", "getBody"],
    [shape, "polyShapeGetNumVerts", "getNumVerts"], [shape, "polyShapeGetVert", "getVert", 2],
    [shape, "shapePointQuery", "pointQuery", {x: 1, y: 2}], [circle, "circleShapeGetRadius", "getRadius"],
    [pin, "pinJointGetDist", "getDist"], [pin, "constraintGetA", "getA"], [pin, "constraintGetImpulse", "getImpulse"],
    [space, "spaceGetIterations", "getIterations"], [space, "spaceGetGravity", "getGravity"],
    [space, "spaceGetStaticBody", "getStaticBody"], [space, "spaceContainsBody", "containsBody", body],
];
function handleOf(value) { return value instanceof cp.Base ? value.getHandle() : value; }
twins.forEach(function (t) {
    var args = t.slice(3);
    var viaFunction = cp[t[1]].apply(null, [t[0].getHandle()].concat(args.map(handleOf)));
    var viaMethod = t[0][t[2]].apply(t[0], args);
    check("twin " + t[1], JSON.stringify(viaFunction), JSON.stringify(handleOf(viaMethod)));
});

// ---- the free functions' own rules ----
var edge = [
    ["arbiterGetCount without arguments", function () { cp.arbiterGetCount(); }, "Invalid number of arguments"],
    ["vadd with one argument", function () { cp.vadd({x: 1, y: 2}); }, "Invalid number of arguments"],
    ["initChipmunk with an argument", function () { cp.initChipmunk(1); }, "Invalid number of arguments"],
    ["pivotJointNew with two", function () { cp.pivotJointNew(1, 2); }, "Invalid number of arguments"],
    ["a handle from undefined", function () { cp.bodyGetMass(undefined); }, "Error processing arguments"],
    ["a handle of no body", function () { cp.bodyGetMass(shape.getHandle()); }, "Error processing arguments"],
    ["an object for a handle", function () { cp.bodyGetMass(body); }, "Error processing arguments"],
    ["setIterations from a string", function () { cp.spaceSetIterations(space.getHandle(), "x"); }, "Error processing arguments"],
    ["vlength of undefined", function () { cp.vlength(undefined); }, "Not a valid JS object"],
    ["two failing vectors", function () { cp.bodyApplyForce(body.getHandle(), undefined, undefined); }, "Not a valid JS object"],
];
edge.forEach(function (c) { checkThrows(c[0], c[1], c[2]); });
check("a handle from a numeral string", cp.bodyGetMass(String(body.getHandle())), 3);
cp.spaceSetDamping(space.getHandle(), "0.5");
check("damping from a string", space.getDamping(), 0.5);
check("vadd", JSON.stringify(cp.vadd({x: 1, y: 2}, {x: 3, y: 4})), '{"x":4,"y":6}');
check("vsub", JSON.stringify(cp.vsub({x: 1, y: 2}, {x: 3, y: 4})), '{"x":-2,"y":-2}');
check("veql is a number", cp.veql({x: 1, y: 1}, {x: 1, y: 1}), 1);
check("bBContainsVect outside", cp.bBContainsVect(cp.bBNew(0, 0, 10, 10), {x: 20, y: 0}), 0);
check("bBArea", cp.bBArea(cp.bBNew(0, 0, 10, 10)), 100);
check("fmax of a numeral", cp.fmax("3", 2), 3);
check("fabs of undefined", cp.fabs(undefined), NaN);
check("vnormalize_safe of zero", JSON.stringify(cp.vnormalize_safe({x: 0, y: 0})), '{"x":0,"y":0}');
check("vlength of {}", cp.vlength({}), NaN);
cp.shapeSetLayers(circle.getHandle(), 4294967295);
check("all 32 layers", cp.shapeGetLayers(circle.getHandle()), 4294967295);
check("spacePointQueryFirst miss", cp.spacePointQueryFirst(space.getHandle(), {x: 500, y: 500}, 4294967295, 0), null);
var loose = cp.bodyNew(1, 1);
check("bodyGetSpace of a free body", cp.bodyGetSpace(loose), 0);
cp.bodyFree(loose);

// ---- bare handles: made, used and freed by the script ----
var bare = cp.spaceNew();
var bareBody = cp.spaceAddBody(bare, cp.bodyNew(2, 1));
var bareShape = cp.spaceAddShape(bare, cp.circleShapeNew(bareBody, 1, {x: 0, y: 0}));
var bareJoint = cp.spaceAddConstraint(bare, cp.pivotJointNew(bareBody, cp.spaceGetStaticBody(bare), {x: 0, y: 0}, {x: 0, y: 0}));
check("bodyNew gives a number", typeof bareBody, "number");
check("bodyGetMass of it", cp.bodyGetMass(bareBody), 2);
cp.spaceStep(bare, 0.01);
cp.bodyFree(bareBody);
checkThrows("a freed body's handle", function () { cp.bodyGetMass(bareBody); }, "Error processing arguments");
cp.spaceStep(bare, 0.01);
cp.shapeFree(bareShape);
cp.constraintFree(bareJoint);
cp.spaceFree(bare);
checkThrows("a freed space's handle", function () { cp.spaceStep(bare, 0.01); }, "Error processing arguments");

// An object's body freed by handle: its methods fail, its finalizer frees nothing.
var owned = new cp.Body(1, 1);
space.addBody(owned);
cp.bodyFree(owned.getHandle());
checkThrows("an owned body freed by handle", function () { owned.getPos(); }, "Error processing arguments");
checkThrows("and removing it", function () { space.removeBody(owned); }, "Error processing arguments");
owned = null;
forceGC();
space.step(0.01);

// Shapes and joints whose body was freed by handle hold no pointer to it.
var lostBody = new cp.Body(1, 1);
var orphanShape = space.addShape(new cp.CircleShape(lostBody, 1, {x: 0, y: 0}));
var orphanJoint = new cp.PinJoint(lostBody, new cp.Body(1, 1), {x: 0, y: 0}, {x: 0, y: 0});
cp.bodyFree(lostBody.getHandle());
orphanShape.setFriction(1);
orphanJoint.setMaxForce(1);
check("a shape whose body was freed", orphanShape.getBody() + " " + orphanShape.getSpace(), "null null");
checkThrows("joins no space", function () { space.addShape(orphanShape); }, "The shape has no body.");
checkThrows("nor does its joint", function () { space.addConstraint(orphanJoint); }, "Constraint is attached to a NULL body.");
lostBody = null;
forceGC();
space.step(0.01);

// A wrapper that does not own its space leaves the space alone when it goes.
var bareSpace = cp.spaceNew();
var bareMember = cp.spaceAddBody(bareSpace, cp.bodyNew(1, 1));
(function () {
    var wrapper = new cp.Body(1, 1);
    wrapper.setHandle(bareMember);
    check("a wrapper of a bare space", wrapper.getSpace().getHandle(), bareSpace);
})();
forceGC();
check("the bare space keeps its member", cp.spaceContainsBody(bareSpace, bareMember), 1);
cp.spaceFree(bareSpace);
cp.bodyFree(bareMember);

// A space freed by handle lets go of its members and handlers first.
var doomed = new cp.Space();
var member = doomed.addBody(new cp.Body(1, 1));
doomed.addCollisionHandler(1, 2, function () { return true; }, null, null, null);
cp.spaceFree(doomed.getHandle());
checkThrows("a space object freed by handle", function () { doomed.step(1); }, "Error processing arguments");
check("its member is free again", member.getSpace(), null);
doomed = null;
forceGC();

// ---- changes from a collision call-out ----
var s = new cp.Space();
s.setGravity({x: 0, y: -100});
var ground = s.addStaticShape(new cp.SegmentShape(s.getStaticBody(), {x: -10, y: 0}, {x: 10, y: 0}, 0));
var ballBody = s.addBody(new cp.Body(1, 1));
ballBody.setPos({x: 0, y: 2});
var ballShape = s.addShape(new cp.CircleShape(ballBody, 1, {x: 0, y: 0}));
var refusals = [];
s.setDefaultCollisionHandler(function (arbiter, space) {
    refusals.push(thrown(function () { space.reindexShape(ballShape); }));
    refusals.push(thrown(function () { space.removeShape(ballShape); }));
    refusals.push(thrown(function () { cp.spaceReindexStatic(space.getHandle()); }));
    return true;
}, null, null, null);
for (var i = 0; i < 30; i++) s.step(1 / 60);
var locked = "This operation cannot be done safely during a call to cpSpaceStep() or during a query. " +
             "Put these calls into a post-step callback.";
check("reindex and remove from a call-out are refused", refusals.join("|"), [locked, locked, locked].join("|"));

// ---- NaN and negative values in every setter family, then steps ----
var wild = [
    function () { ballBody.setAngle(NaN); }, function () { ballBody.setVelLimit(-1); },
    function () { ballBody.setTorque(NaN); }, function () { ballShape.setElasticity(NaN); },
    function () { ballShape.setFriction(-2); }, function () { s.setDamping(NaN); },
    function () { s.setIterations(-3); }, function () { s.setCollisionBias(-1); },
    function () { var j = s.addConstraint(new cp.DampedSpring(ballBody, s.getStaticBody(), {x: 0, y: 0}, {x: 0, y: 0}, NaN, -1, NaN));
                  j.setMaxBias(NaN); j.setErrorBias(-1); },
];
wild.forEach(function (set) { set(); });
for (var k = 0; k < 10; k++) s.step(1 / 60);
check("steps after NaN and negative settings", typeof ballBody.getPos().x, "number");
checkThrows("sleeping without a threshold", function () { ballBody.sleep(); },
            "Sleeping is not enabled on the space. You cannot sleep a body without setting a sleep time threshold on the space.");

// Joints between bodies that nothing can move sit the steps out.
var still = new cp.Space();
var heavyA = still.addBody(new cp.Body(1, 1).init(Infinity, Infinity));
var heavyB = still.addBody(new cp.Body(1, 1).init(Infinity, Infinity));
var zeroV = {x: 0, y: 0}, oneV = {x: 1, y: 0};
[new cp.PinJoint(heavyA, heavyB, zeroV, oneV), new cp.PivotJoint(heavyA, heavyB, zeroV),
 new cp.GrooveJoint(heavyA, heavyB, zeroV, oneV, zeroV), new cp.DampedSpring(heavyA, heavyB, zeroV, oneV, 1, 1, 1),
 new cp.DampedRotarySpring(heavyA, heavyB, 0, 1, 1), new cp.SlideJoint(heavyA, heavyB, zeroV, oneV, 1, 2)
].forEach(function (joint) { still.addConstraint(joint); });
for (var n = 0; n < 5; n++) still.step(1 / 60);
check("unsolvable joints step", still.isLocked(), 0);
summary("cp functions");

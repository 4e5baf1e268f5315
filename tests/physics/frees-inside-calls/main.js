// Frees inside the physics calls that call scripts back: a body's
// iterations whose function frees its shapes, its joints or the body, lets
// the level go and collects, or destroys the space; removals whose separate
// call-outs do the same; a space's own static body freed by handle; arbiter
// objects kept after their spaces are gone. Each call ends over what it
// started with, what was freed inside goes after it, nothing freed is
// reached, and nothing is left behind (the sanitizers watch all of it).
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var inUse = "A space cannot be destroyed during its own step, query or iteration.";

// The level of the running case: referred to from here only, so that a case
// can let it go.
var current = null;
// The shapes made by handle, which nothing frees on the script's behalf.
var madeByHandle = [];

// A ground (type 1) on the space's static body; a body with three balls
// (type 2) resting on it, two made with objects and one by handle; two
// joints to a second body beside it. A separate call-out runs the case's
// action; the pre-solve call-out keeps the arbiters' objects.
function level() {
    var self = {arbiters: [], separate: null, separations: 0};
    var space = self.space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    self.ground = space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));
    self.ground.setCollisionType(1);
    self.body = space.addBody(new cp.Body(1, 1));
    self.body.setPos({x: 0, y: 0.9});
    self.shape = space.addShape(new cp.CircleShape(self.body, 1, zero));
    self.sibling = space.addShape(new cp.CircleShape(self.body, 1, {x: 3, y: 0}));
    self.byHandle = cp.spaceAddShape(space.getHandle(), cp.circleShapeNew(self.body.getHandle(), 1, {x: -3, y: 0}));
    [self.shape, self.sibling].forEach(function (shape) { shape.setCollisionType(2); });
    cp.shapeSetCollisionType(self.byHandle, 2);
    madeByHandle.push(self.byHandle);
    self.other = space.addBody(new cp.Body(1, 1));
    self.other.setPos({x: 10, y: 0.9});
    self.joints = [space.addConstraint(new cp.PinJoint(self.body, self.other, zero, zero)),
                   space.addConstraint(new cp.SlideJoint(self.body, self.other, zero, zero, 0, 20))];
    space.addCollisionHandler(1, 2, null, function (arbiter) { self.arbiters.push(arbiter); }, null, function () {
        self.separations++;
        if (self.separate) self.separate();
    });
    space.step(1 / 60);
    return self;
}

function freeByHandle(object) {
    var free = object instanceof cp.Body ? cp.bodyFree : object instanceof cp.Shape ? cp.shapeFree : cp.constraintFree;
    try { free(object.getHandle()); } catch (e) {}
}

// What a call-out or an iteration's function does; `visited` is the item
// an iteration gave (undefined in a call-out). Frees that are refused (the
// item is already gone) are no failure.
var actions = {
    "frees the other shapes": function (visited) {
        [current.shape, current.sibling].forEach(function (shape) { if (shape !== visited) freeByHandle(shape); });
        try { cp.shapeFree(current.byHandle); } catch (e) {}
    },
    "frees the joints": function (visited) {
        current.joints.forEach(function (joint) { if (joint !== visited) freeByHandle(joint); });
    },
    "frees the body": function () { freeByHandle(current.body); },
    "frees what it visits": function (visited) { freeByHandle(visited); },
    "lets the level go and collects": function () {
        current = null;
        forceGC();
    },
    "destroys the space": function () { current.destroyed = thrown(function () { current.space.destroy(); }); },
};

// Frees what was made by handle (refused for what a case freed already).
function freeMadeByHandle() {
    madeByHandle.forEach(function (shape) { try { cp.shapeFree(shape); } catch (e) {} });
    madeByHandle = [];
}

// Runs a case on a new level; afterwards the space (if it is still there)
// steps on, and the level goes.
function runCase(name, call) {
    current = level();
    var outcome = thrown(call);
    if (current) {
        check(name + ": the call", outcome, "no exception");
        if (current.destroyed !== undefined) check(name + ": destroy() refused", current.destroyed, inUse);
        current.space.step(1 / 60);
    }
    current = null;
    forceGC();
    freeMadeByHandle();
}

// ---- a body's iterations ----
["eachShape", "eachConstraint"].forEach(function (iteration) {
    Object.keys(actions).forEach(function (actionName) {
        var visits = 0;
        runCase("body." + iteration + " that " + actionName, function () {
            current.body[iteration](function (item) {
                visits++;
                actions[actionName](item);
            });
        });
        // Two shapes and two joints have objects; what the first visit
        // freed is never reached.
        var most = /other shapes|joints/.test(actionName) && iteration === (/shapes/.test(actionName) ? "eachShape" : "eachConstraint") ? 1 : 2;
        check("body." + iteration + " that " + actionName + ": visits", visits >= 1 && visits <= most, true);
    });
});

// ---- removals whose separate call-outs free ----
var removals = {
    "space.removeShape": {member: "shape", run: function () { current.space.removeShape(current.shape); }},
    "space.removeStaticShape": {member: "ground", run: function () { current.space.removeStaticShape(current.ground); }},
    "cp.spaceRemoveShape": {member: "shape", run: function () {
        cp.spaceRemoveShape(current.space.getHandle(), current.shape.getHandle());
    }},
    "cp.shapeFree": {member: "shape", run: function () { cp.shapeFree(current.shape.getHandle()); }},
    "cp.bodyFree": {member: "body", run: function () { cp.bodyFree(current.body.getHandle()); }},
};
var calloutActions = {
    "frees the member": function (member) { freeByHandle(current[member]); },
    "frees its body": function (member) {
        freeByHandle(member === "ground" ? current.space.getStaticBody() : current.body);
    },
    "frees a sibling": function () { actions["frees the other shapes"](current.shape); },
    "frees a joint": function () { freeByHandle(current.joints[0]); },
    "lets the level go and collects": actions["lets the level go and collects"],
};
Object.keys(removals).forEach(function (removalName) {
    var removal = removals[removalName];
    Object.keys(calloutActions).forEach(function (actionName) {
        var separations = 0;
        runCase(removalName + " whose separate call-out " + actionName, function () {
            current.separate = function () {
                separations++;
                calloutActions[actionName](removal.member);
            };
            removal.run();
        });
        check(removalName + " whose separate call-out " + actionName + ": called out", separations > 0, true);
    });
});

// ---- a space's own static body ----
var staticRefusal = "Cannot free the designated static body of a space: it goes with the space.";
current = level();
checkThrows("bodyFree of a space's static body", function () {
    cp.bodyFree(current.space.getStaticBody().getHandle());
}, staticRefusal);
checkThrows("spaceRemoveBody of a space's static body", function () {
    cp.spaceRemoveBody(current.space.getHandle(), current.space.getStaticBody().getHandle());
}, "Cannot remove the designated static body for the space.");
for (var step = 0; step < 60; step++) current.space.step(1 / 60);
check("the space keeps its ground", current.ground.getBody() === current.space.getStaticBody() &&
      current.space.containsShape(current.ground) === 1 && current.body.getPos().y > 0.5, true);
current = null;
var byHandle = cp.spaceNew();
var ground = cp.spaceGetStaticBody(byHandle);
var segment = cp.spaceAddStaticShape(byHandle, cp.segmentShapeNew(ground, {x: -5, y: 0}, {x: 5, y: 0}, 0));
checkThrows("bodyFree of the static body of a space made by handle", function () { cp.bodyFree(ground); }, staticRefusal);
check("its ground stays", cp.shapeGetBody(segment) === ground && cp.spaceContainsShape(byHandle, segment), 1);
cp.spaceFree(byHandle);
cp.shapeFree(segment);

// ---- arbiter objects kept after their spaces are gone ----
var kept = [];
for (var round = 0; round < 4; round++) {
    current = level();
    for (step = 0; step < 10; step++) current.space.step(1 / 60);
    kept = kept.concat(current.arbiters);
    if (round % 2) {
        current.space.destroy();
    } else {
        current = null;
        forceGC();
    }
    current = null;
}
freeMadeByHandle();
check("arbiters were kept", kept.length > 0, true);
check("kept arbiters stand for nothing", kept.every(function (arbiter) {
    return arbiter.getHandle() === 0 && thrown(function () { arbiter.getCount(); }) === "Error processing arguments";
}), true);
// Many bodies and shapes made by handle, perhaps where the arbiters were:
// only bodies and shapes are met as bodies and shapes.
var anchor = new cp.Body(1, 1);
var natives = cp.spaceNew();
cp.spaceAddBody(natives, anchor.getHandle());
var nativeBodies = [];
for (var n = 0; n < 2000; n++) {
    var body = cp.spaceAddBody(natives, cp.bodyNew(1, 1));
    madeByHandle.push(cp.spaceAddShape(natives, cp.circleShapeNew(body, 1, zero)));
    nativeBodies.push(body);
}
var met = {bodies: 0, shapes: 0, wrong: 0};
var view = anchor.getSpace();
view.eachBody(function (b) { met.bodies++; if (!(b instanceof cp.Body)) met.wrong++; });
view.eachShape(function (s) { met.shapes++; if (!(s instanceof cp.Shape)) met.wrong++; });
check("bodies and shapes made by handle are met as what they are", met.wrong + " " + met.bodies + " " + met.shapes, "0 1 0");
cp.spaceFree(natives);
nativeBodies.forEach(function (body) { cp.bodyFree(body); });
freeMadeByHandle();

summary("cp frees inside calls");

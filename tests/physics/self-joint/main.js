// A joint between a body and itself, made by every constraint class and by
// every joint function on "cp", added to a space, removed, or left in it for
// the space to free at exit: each is refused when it is made.
require("../../script-support/check.js");

var zero = {x: 0, y: 0}, one = {x: 1, y: 0};
var space = new cp.Space();
var body = space.addBody(new cp.Body(1, 1));
var other = space.addBody(new cp.Body(1, 1));
var ground = space.getStaticBody();

// Each class with the arguments that follow its two bodies.
var classes = [
    ["PinJoint", [zero, one]], ["SlideJoint", [zero, one, 1, 2]], ["PivotJoint", [zero]], ["PivotJoint", [zero, one]],
    ["GrooveJoint", [zero, one, zero]], ["DampedSpring", [zero, one, 1, 1, 1]], ["DampedRotarySpring", [0, 1, 1]],
    ["GearJoint", [0, 1]], ["SimpleMotor", [1]], ["RatchetJoint", [0, 1]], ["RotaryLimitJoint", [0, 1]]];

function construct(name, a, b, rest) {
    var Class = cp[name];
    switch (rest.length) {
    case 1: return new Class(a, b, rest[0]);
    case 2: return new Class(a, b, rest[0], rest[1]);
    case 3: return new Class(a, b, rest[0], rest[1], rest[2]);
    case 4: return new Class(a, b, rest[0], rest[1], rest[2], rest[3]);
    default: return new Class(a, b, rest[0], rest[1], rest[2], rest[3], rest[4]);
    }
}

var kept = [], made = 0;
function attack(label, make, add, remove) {
    var joint = null;
    var message = thrown(function () { joint = make(); });
    check(label, message, "Error processing arguments");
    if (joint === null) return;
    add(joint);
    if (made++ % 2) remove(joint); else kept.push(joint);
}

function byObject(joint) { space.addConstraint(joint); }
function removeObject(joint) { space.removeConstraint(joint); }
classes.forEach(function (c) {
    var label = c[0] + " with " + c[1].length + " more";
    attack(label + " on one body", function () { return construct(c[0], body, body, c[1]); }, byObject, removeObject);
    attack(label + " on the static body", function () { return construct(c[0], ground, ground, c[1]); }, byObject,
           removeObject);
    attack(label + " on one body through another object",
           function () { return construct(c[0], body, new cp.Base(body.getHandle()), c[1]); }, byObject, removeObject);
    check(c[0] + " between two bodies is made", construct(c[0], body, other, c[1]) instanceof cp.Constraint, true);
});

// The functions on "cp" with the arguments after their two body handles.
var functions = [
    ["pinJointNew", [zero, one]], ["slideJointNew", [zero, one, 1, 2]], ["pivotJointNew", [zero]],
    ["pivotJointNew", [zero, one]], ["pivotJointNew2", [zero, one]], ["grooveJointNew", [zero, one, zero]],
    ["dampedSpringNew", [zero, one, 1, 1, 1]], ["dampedRotarySpringNew", [0, 1, 1]], ["gearJointNew", [0, 1]],
    ["simpleMotorNew", [1]], ["ratchetJointNew", [0, 1]], ["rotaryLimitJointNew", [0, 1]]];
var spaceHandle = space.getHandle();
function byHandle(joint) { cp.spaceAddConstraint(spaceHandle, joint); }
function removeHandle(joint) { cp.spaceRemoveConstraint(spaceHandle, joint); }
functions.forEach(function (f) {
    var h = body.getHandle();
    attack(f[0] + " with " + f[1].length + " more on one body",
           function () { return cp[f[0]].apply(cp, [h, h].concat(f[1])); }, byHandle, removeHandle);
    var fine = cp[f[0]].apply(cp, [h, other.getHandle()].concat(f[1]));
    check(f[0] + " between two bodies is made", typeof fine === "number" && fine !== 0, true);
    cp.constraintFree(fine);
});

for (var i = 0; i < 3; i++) space.step(1 / 60);
summary("self joints");
log("after the attack");

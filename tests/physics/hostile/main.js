// Every method and free function called with hostile values, inside and
// outside collision call-outs, with stale handles and foreign objects: script
// errors only, never the end of the process.
var values = [0, 1, -1, NaN, Infinity, -Infinity, 1e308, 2147483648, -7, "x", null, undefined, {x: NaN, y: 1},
              {x: 1e9, y: -1e9}, {l: 0, b: 0, r: 1, t: 1}];
var skipped = /^(each|add|remove|set(Default)?CollisionHandler|addPostStep|init|destroy|step|setHandle|constructor)/;

function callWithEverything(fn, self, first) {
    for (var count = 0; count <= 3; count++) {
        values.forEach(function (value) {
            var args = first === undefined ? [] : [first];
            while (args.length < count) args.push(value);
            try { fn.apply(self, args); } catch (e) {}
        });
    }
}

function methodNames(object) {
    var names = [];
    for (var p = Object.getPrototypeOf(object); p; p = Object.getPrototypeOf(p)) names = names.concat(Object.getOwnPropertyNames(p));
    return names.filter(function (name) { return !skipped.test(name) && typeof object[name] === "function"; });
}

function callEveryMethod(object) {
    methodNames(object).forEach(function (name) { callWithEverything(object[name], object); });
}

var zero = {x: 0, y: 0}, one = {x: 1, y: 0};
var space = new cp.Space();
space.setGravity({x: 0, y: -10});
var ground = space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));
var body = space.addBody(new cp.Body(1, 1));
body.setPos({x: 0, y: 1});
var circle = space.addShape(new cp.CircleShape(body, 1, zero));
var poly = space.addShape(new cp.PolyShape(body, [-1, -1, -1, 1, 1, 1, 1, -1], zero));
var other = space.addBody(new cp.Body(1, 1));
var joints = [
    new cp.PinJoint(body, other, zero, one), new cp.SlideJoint(body, other, zero, one, 1, 2),
    new cp.PivotJoint(body, other, zero), new cp.GrooveJoint(body, other, zero, one, zero),
    new cp.DampedSpring(body, other, zero, one, 1, 1, 1), new cp.DampedRotarySpring(body, other, 0, 1, 1),
    new cp.GearJoint(body, other, 0, 1), new cp.SimpleMotor(body, other, 1), new cp.RatchetJoint(body, other, 0, 1),
    new cp.RotaryLimitJoint(body, other, 0, 1)];
joints.forEach(function (joint) { space.addConstraint(joint); });
space.setDefaultCollisionHandler(null, function (arbiter) { callEveryMethod(arbiter); return true; }, null, null);
for (var round = 0; round < 3; round++) {
    space.step(1 / 60);
    [body, circle, poly, ground, space].concat(joints).forEach(callEveryMethod);
}
log("methods survived");

var handles = [body.getHandle(), circle.getHandle(), space.getHandle(), joints[0].getHandle(), 0, -1, 12345];
Object.keys(cp).forEach(function (name) {
    if (typeof cp[name] !== "function" || /^[A-Z]/.test(name) || /Free$|New|Destroy|recenter|Init|Step|Add|Remove/.test(name)) return;
    handles.forEach(function (handle) { callWithEverything(cp[name], null, handle); });
});
space.step(1 / 60);
log("functions survived");

// Membership in every combination, on two spaces, by object and by handle.
var second = new cp.Space();
var loose = new cp.Body(1, 1), heavy = new cp.Body(Infinity, Infinity);
var looseShape = new cp.CircleShape(loose, 1, zero), heavyShape = new cp.SegmentShape(heavy, {x: -5, y: 0}, {x: 5, y: 0}, 0);
var looseJoint = new cp.PinJoint(loose, heavy, zero, zero);
var things = [loose, heavy, looseShape, heavyShape, looseJoint, space, second].concat(values);
var membership = ["addBody", "addShape", "addStaticShape", "addConstraint", "removeBody", "removeShape", "removeStaticShape",
                  "removeConstraint", "reindexShape", "reindexShapesForBody", "containsBody", "activateShapesTouchingShape"];
for (round = 0; round < 3; round++) {
    [space, second].forEach(function (target) {
        membership.forEach(function (op) { things.forEach(function (t) { try { target[op](t); } catch (e) {} }); });
        values.forEach(function (v) {
            try { target.step(v); } catch (e) {}
            try { target.useSpatialHash(v, v); } catch (e) {}
        });
        target.step(1 / 60);
    });
    things.forEach(function (t) {
        var handle = t && t.getHandle ? t.getHandle() : t;
        try { cp.spaceAddBody(second.getHandle(), handle); } catch (e) {}
        try { cp.spaceRemoveShape(space.getHandle(), handle); } catch (e) {}
    });
    try { second.init(); } catch (e) {}
}
second.destroy();
try { second.destroy(); } catch (e) {}
[loose, looseShape, looseJoint, poly].forEach(function (object) { try { object.destroy(); } catch (e) {} });
cp.bodyFree(loose.getHandle());
space.step(1 / 60);
loose = looseShape = looseJoint = second = null;
forceGC();
space.step(1 / 60);
log("membership survived");

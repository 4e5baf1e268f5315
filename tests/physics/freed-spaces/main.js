// A space freed with every kind of member in it: shapes of each kind on
// bodies awake and asleep, on its own static body and on a static body of
// the script's own; all ten kinds of joint, and joints of sleeping bodies;
// pairs in contact under a handler and without one; a body outside the
// space with a shape and a joint in it and a shape and a joint in another
// space; a body and shape made by handle. It goes by destroy(), by
// cp.spaceFree, by the collector, and inside a call-out and a post-step
// call of the other space. Nothing calls out as it goes, the objects of
// the space, its static body and its pairs stand for nothing, its members
// are in no space, awake, and join a new space as any others, the other
// space goes on with what it had, and nothing reaches freed memory (the
// test runs with a fill large enough to cover Chipmunk's blocks of
// arbiters).
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var square = [-2, -2, -2, 2, 2, 2, 2, -2];
var all = 0xffffffff;

// Call-outs of each space's handler, by phase; the pre-solve ones also
// run what the counts' `inside` holds.
function counter() { return {begin: 0, pre: 0, post: 0, separate: 0}; }
function counted(space, counts, kept) {
    function phase(name) {
        return function (arbiter) {
            counts[name]++;
            if (kept && kept.indexOf(arbiter) < 0) kept.push(arbiter);
            if (name === "pre" && counts.inside) counts.inside();
            return true;
        };
    }
    space.addCollisionHandler(1, 2, phase("begin"), phase("pre"), phase("post"), phase("separate"));
}

// The shape, of the collision type, noted in the list.
function noted(list, shape, type) {
    list.push(shape);
    shape.setCollisionType(type);
    return shape;
}

var shapeKinds = {
    circle: function (body) { return new cp.CircleShape(body, 2, zero); },
    segment: function (body) { return new cp.SegmentShape(body, {x: -2, y: 0}, {x: 2, y: 0}, 2); },
    poly: function (body) { return new cp.PolyShape(body, square, zero); },
};

function bodyAt(space, x, y) {
    var body = space.addBody(new cp.Body(1, 10));
    body.setPos({x: x, y: y});
    return body;
}

// A body of each shape kind resting on the ground at y = 0, of the
// handler's type (2) or of none (3).
function restingBodies(w) {
    var x = -90;
    Object.keys(shapeKinds).forEach(function (kind) {
        [2, 3].forEach(function (type) {
            var body = bodyAt(w.space, x += 12, 2);
            w.bodies.push(body);
            noted(w.shapes, w.space.addShape(shapeKinds[kind](body)), type);
        });
    });
}

var jointKinds = {
    pin: function (a, b) { return new cp.PinJoint(a, b, zero, zero); },
    slide: function (a, b) { return new cp.SlideJoint(a, b, zero, zero, 1, 8); },
    pivot: function (a, b) { return new cp.PivotJoint(a, b, zero, zero); },
    groove: function (a, b) { return new cp.GrooveJoint(a, b, {x: -3, y: 0}, {x: 3, y: 0}, zero); },
    "damped spring": function (a, b) { return new cp.DampedSpring(a, b, zero, zero, 5, 10, 1); },
    "damped rotary spring": function (a, b) { return new cp.DampedRotarySpring(a, b, 0, 10, 1); },
    "rotary limit": function (a, b) { return new cp.RotaryLimitJoint(a, b, -1, 1); },
    ratchet: function (a, b) { return new cp.RatchetJoint(a, b, 0, 0.5); },
    gear: function (a, b) { return new cp.GearJoint(a, b, 0, 2); },
    "simple motor": function (a, b) { return new cp.SimpleMotor(a, b, 1); },
};

// Each kind of joint between two hanging bodies (without shapes), and to
// the space's static body.
function joints(w) {
    var x = -100;
    Object.keys(jointKinds).forEach(function (kind) {
        var a = bodyAt(w.space, x += 10, 40), b = bodyAt(w.space, x + 3, 40);
        w.bodies.push(a, b);
        w.hanging.push(a, b);
        w.joints.push(w.space.addConstraint(jointKinds[kind](a, b)));
        w.staticJoints.push(w.space.addConstraint(jointKinds[kind](w.space.getStaticBody(), a)));
    });
}

// Two bodies resting on the ground, jointed to each other and to the
// ground's body, put to sleep as one group.
function sleepers(w) {
    var a = bodyAt(w.space, 60, 2), b = bodyAt(w.space, 64, 2);
    [a, b].forEach(function (body) { noted(w.shapes, w.space.addShape(shapeKinds.circle(body)), 2); });
    w.joints.push(w.space.addConstraint(new cp.SlideJoint(a, b, zero, zero, 0, 10)));
    w.staticJoints.push(w.space.addConstraint(new cp.DampedSpring(w.space.getStaticBody(), a, {x: 60, y: 2}, zero, 0, 1, 1)));
    w.bodies.push(a, b);
    w.sleepers = [a, b];
}

// The other space: ground, a ball on the outside body's segment there, the
// outside body's own ball on its ground and a joint from it to a body there.
function otherSpace(w) {
    var other = w.other = new cp.Space();
    other.setGravity({x: 0, y: -100});
    w.otherCounts = counter();
    counted(other, w.otherCounts, null);
    w.otherShapes = [];
    noted(w.otherShapes, other.addStaticShape(new cp.SegmentShape(other.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0)), 1);
    noted(w.otherShapes, other.addStaticShape(new cp.SegmentShape(w.ownStatic, {x: -60, y: 10}, {x: -40, y: 10}, 0)), 1);
    var resting = bodyAt(other, -50, 12);
    noted(w.otherShapes, other.addShape(shapeKinds.circle(resting)), 2);
    noted(w.otherShapes, other.addShape(shapeKinds.poly(w.outside)), 2);
    var mate = bodyAt(other, 20, 30);
    w.otherJoint = other.addConstraint(new cp.PinJoint(w.outside, mate, zero, zero));
    w.otherBodies = [resting, mate];
}

function level() {
    var w = {bodies: [], hanging: [], shapes: [], joints: [], staticJoints: [], staticShapes: [], arbiters: []};
    var space = w.space = new cp.Space();
    w.handle = space.getHandle();
    space.setGravity({x: 0, y: -100});
    space.setSleepTimeThreshold(0.5);
    w.counts = counter();
    counted(space, w.counts, w.arbiters);
    var ground = w.ground = space.getStaticBody();
    w.staticShapes.push(space.addStaticShape(new cp.SegmentShape(ground, {x: -100, y: 0}, {x: 100, y: 0}, 0)));
    w.staticShapes.push(space.addStaticShape(new cp.PolyShape(ground, [-100, -20, -100, -10, 100, -10, 100, -20], zero)));
    w.staticShapes.push(space.addStaticShape(new cp.CircleShape(ground, 3, {x: 90, y: 30})));
    w.staticShapes.forEach(function (shape) { shape.setCollisionType(1); });
    restingBodies(w);
    joints(w);
    sleepers(w);
    // A static body of the script's own, with shapes here and in the
    // other space, and a body resting on its segment here.
    w.ownStatic = new cp.Body(Infinity, Infinity);
    noted(w.shapes, space.addStaticShape(new cp.SegmentShape(w.ownStatic, {x: -60, y: 20}, {x: -40, y: 20}, 0)), 1);
    var onOwn = bodyAt(space, -50, 22);
    w.bodies.push(onOwn);
    noted(w.shapes, space.addShape(shapeKinds.circle(onOwn)), 2);
    // A body taken out of this space while its shape and a joint stay,
    // resting on the ground, with a shape and a joint in the other space.
    w.outside = bodyAt(space, 80, 2);
    noted(w.shapes, space.addShape(shapeKinds.circle(w.outside)), 2);
    w.joints.push(space.addConstraint(new cp.PinJoint(w.outside, onOwn, zero, zero)));
    space.removeBody(w.outside);
    otherSpace(w);
    // A body and shape made by handle.
    w.byHandle = cp.spaceAddBody(w.handle, cp.bodyNew(1, 10));
    cp.bodySetPos(w.byHandle, {x: 70, y: 2});
    w.shapeByHandle = cp.spaceAddShape(w.handle, cp.circleShapeNew(w.byHandle, 2, zero));
    for (var step = 0; step < 30; step++) {
        space.step(1 / 60);
        w.other.step(1 / 60);
    }
    w.sleepers[0].sleep();
    w.sleepers[1].sleepWithGroup(w.sleepers[0]);
    return w;
}

// The outside body's pairs in the other space: its ball on the ground there.
function otherPairs(w) {
    var pairs = [];
    w.outside.eachArbiter(function (arbiter) {
        var shapes = arbiter.getShapes();
        if (w.other.containsShape(shapes[0]) && w.other.containsShape(shapes[1])) pairs.push(arbiter);
    });
    return pairs.length;
}

function isFreedSpace(handle) {
    return thrown(function () { cp.spaceGetIterations(handle); }) === "Error processing arguments";
}

var ways = {
    "destroy()": function (w) { w.space.destroy(); },
    "cp.spaceFree": function (w) { cp.spaceFree(w.handle); },
    "the collector": function (w) {
        w.space = null;
        forceGC();
    },
    "a call-out of the other space": function (w) {
        w.otherCounts.inside = function () {
            w.space.destroy();
            delete w.otherCounts.inside;
        };
        w.other.step(1 / 60);
    },
    "a post-step call of the other space": function (w) {
        w.other.addPostStepCallback(function () { w.space.destroy(); });
        w.other.step(1 / 60);
    },
};

Object.keys(ways).forEach(function (wayName) {
    var name = "freed by " + wayName;
    var w = level();
    check(name + ": set up", [!!w.sleepers[0].isSleeping(), !!w.sleepers[1].isSleeping(), w.arbiters.length > 0,
                              otherPairs(w) > 0, w.counts.begin > 0].join(), "true,true,true,true,true");
    var counts = JSON.stringify(w.counts);
    var otherCounts = w.otherCounts.begin + " " + w.otherCounts.separate;
    var handle = w.handle;
    ways[wayName](w);
    check(name + ": nothing called out", JSON.stringify(w.counts), counts);
    check(name + ": inside the other space's call", w.otherCounts.inside, undefined);
    w.other.step(1 / 60);
    check(name + ": the other space's pairs go on", w.otherCounts.begin + " " + w.otherCounts.separate + " " + otherPairs(w),
          otherCounts + " 1");
    check(name + ": the space and its static body stand for nothing", isFreedSpace(handle) &&
          (!w.space || w.space.getHandle() === 0) && w.ground.getHandle() === 0, true);
    check(name + ": its pairs' objects stand for nothing", w.arbiters.every(function (arbiter) {
        return arbiter.getHandle() === 0;
    }), true);
    var members = w.bodies.concat([w.ownStatic], w.shapes, w.staticShapes, w.joints, w.staticJoints);
    check(name + ": its members are in no space", members.every(function (member) {
        return member.getHandle() !== 0 && member.getSpace() === null;
    }) && cp.bodyGetSpace(w.byHandle) === 0 && cp.shapeGetSpace(w.shapeByHandle) === 0, true);
    check(name + ": its bodies are awake and touch nothing", w.bodies.every(function (body) {
        var met = 0;
        ["eachArbiter", "eachShape", "eachConstraint"].forEach(function (each) { body[each](function () { met++; }); });
        return !body.isSleeping() && met === 0;
    }), true);
    check(name + ": what was on its static body is on none", w.staticShapes.every(function (shape) {
        return shape.getBody() === null;
    }) && w.staticJoints.every(function (joint) { return joint.getA() === null; }), true);
    var outsideJoints = [];
    w.outside.eachConstraint(function (joint) { outsideJoints.push(joint === w.otherJoint); });
    check(name + ": the outside body keeps its joint in the other space",
          w.other.containsConstraint(w.otherJoint) + " " + w.outside.getSpace() + " " + outsideJoints.join(), "1 null true");

    // The members join a new space and take part in its steps.
    var next = new cp.Space();
    next.setGravity({x: 0, y: -100});
    next.setSleepTimeThreshold(0.5);
    next.addStaticShape(new cp.SegmentShape(next.getStaticBody(), {x: -200, y: 0}, {x: 200, y: 0}, 0));
    w.bodies.forEach(function (body) { next.addBody(body); });
    w.shapes.forEach(function (shape) { next.addShape(shape); });
    w.joints.forEach(function (joint) { next.addConstraint(joint); });
    cp.spaceAddBody(next.getHandle(), w.byHandle);
    cp.spaceAddShape(next.getHandle(), w.shapeByHandle);
    var heights = w.bodies.map(function (body) { return body.getPos().y; });
    for (var step = 0; step < 60; step++) {
        next.step(1 / 60);
        w.other.step(1 / 60);
    }
    check(name + ": its members take part in a new space", w.bodies.every(function (body, i) {
        var y = body.getPos().y;
        return body.getSpace() === next && (w.hanging.indexOf(body) < 0 ? y > 0 : Math.abs(y - heights[i]) > 1);
    }), true);
    check(name + ": the other space keeps its members", w.otherBodies[0].getPos().y > 11 &&
          w.otherShapes.every(function (shape) { return w.other.containsShape(shape) === 1; }), true);
    // Chipmunk's own removal walks each body's chain of joints.
    w.joints.forEach(function (joint) {
        next.removeConstraint(joint);
        cp.constraintFree(joint.getHandle());
    });
    var chained = [];
    w.bodies.concat([w.outside]).forEach(function (body) { body.eachConstraint(function (joint) { chained.push(joint); }); });
    check(name + ": its joints leave the new space one by one", chained.length === 1 && chained[0] === w.otherJoint, true);
    next.destroy();
    w.other.destroy();
    cp.bodyFree(w.byHandle);
    cp.shapeFree(w.shapeByHandle);
    forceGC();
});

summary("cp freed spaces");

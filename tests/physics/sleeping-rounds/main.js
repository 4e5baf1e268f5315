// Seeded rounds of random membership, sleeping, mass and joint changes over
// three spaces (most of them letting bodies sleep, at thresholds of any
// sign, NaN refused), shapes of extreme or non-finite geometry (refused
// beyond their bound) and moves of shapes and bodies, with changes made inside
// calls that lock a space: collision call-outs (which also step another
// space and switch sleeping on or off mid-step), queries, iterations and
// post-step calls, which wake, free and take out what they meet. Chipmunk
// 7 never ends the process on a hard assertion nor hangs. Calls may be
// refused; each round only has to finish.
var seed = 1;
function rnd() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; }
function pick(list) { return list[Math.floor(rnd() * list.length)]; }

var zero = {x: 0, y: 0};
var masses = [1, 1, 1, 2, Infinity, 1e200, 0.5];
var thresholds = [Infinity, 0.1, 0.5, 0, -0, -1, NaN, 1e-300];
var extremes = [1, 5, 1e9, 1e17, 1e150, 1e300, Infinity, -Infinity, NaN];
var spaces = [], bodies = [], shapes = [], joints = [];

function newSpace() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    if (rnd() < 0.6) space.setSleepTimeThreshold(pick([0.05, 0.2, 1, 0, -1, 1e-300]));
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -300, y: 0}, {x: 300, y: 0}, 1));
    spaces.push(space);
}

function newJoint(a, b) {
    return pick([
        function () { return new cp.PinJoint(a, b, zero, zero); },
        function () { return new cp.PivotJoint(a, b, zero); },
        function () { return new cp.DampedRotarySpring(a, b, 0, 1, 1); },
        function () { return new cp.GrooveJoint(a, b, zero, {x: 0, y: 5}, zero); }])();
}

var all = 0xffffffff;

// The calls that lock the space and call the function back.
var lockingCalls = [
    function (space, f) { space.pointQuery({x: rnd() * 60 - 30, y: rnd() * 60}, all, 0, f); },
    function (space, f) { space.bbQuery({l: -30, b: -5, r: 30, t: 60}, all, 0, f); },
    function (space, f) { space.segmentQuery({x: -30, y: 5}, {x: 30, y: 5}, all, 0, f); },
    function (space, f) { space.nearestPointQuery({x: 0, y: 5}, 20, all, 0, f); },
    function (space, f) { space.eachBody(f); },
    function (space, f) { space.eachShape(f); },
    function (space, f) { space.eachConstraint(f); },
    function (space, f) { pick(bodies).eachShape(f); },
    function (space, f) { pick(bodies).eachArbiter(f); }];

// What a call-out, a query, an iteration or a post-step call of the space
// changes.
function inLock(space) {
    if (rnd() < 0.1) pick(bodies).setMass(pick(masses));
    if (rnd() < 0.05) pick(bodies).setMoment(pick([1, Infinity]));
    if (rnd() < 0.05) pick(bodies).activate();
    if (rnd() < 0.05) pick([space, pick(spaces)]).setSleepTimeThreshold(pick(thresholds));
    if (rnd() < 0.02) pick(spaces).step(1 / 60);
    if (rnd() < 0.02) {
        var sleeper = pick(bodies);
        sleeper.activate();
        cp.bodyFree(sleeper.getHandle());
    }
    if (rnd() < 0.02) cp.shapeFree(pick(shapes).getHandle());
    if (rnd() < 0.02) {
        var shape = pick(shapes);
        space.addPostStepCallback(function () { try { space.removeShape(shape); } catch (e) {} });
    }
    if (rnd() < 0.02) space.addPostStepCallback(function () { changeInLock(space); });
    if (rnd() < 0.02) pick(lockingCalls)(space, function () { changeInLock(space); });
}

function changeInLock(space) {
    try { inLock(space); } catch (e) {}
}

var operations = [
    function () {
        var body = new cp.Body(pick(masses), pick([1, 10, Infinity, 1e200]));
        body.setPos({x: rnd() * 60 - 30, y: rnd() * 60});
        bodies.push(body);
    },
    function () { shapes.push(new cp.CircleShape(pick(bodies), 5 + rnd() * 10, zero)); },
    function () { shapes.push(new cp.BoxShape(pick(bodies), 10, 10)); },
    function () {
        var body = pick(bodies);
        shapes.push(pick([
            function () { return new cp.CircleShape(body, pick(extremes), {x: pick(extremes), y: 0}); },
            function () { return new cp.SegmentShape(body, zero, {x: pick(extremes), y: 1}, pick(extremes)); },
            function () { return new cp.PolyShape(body, [0, 0, pick(extremes), 1, 1, 0], zero); },
            function () {
                var w = pick(extremes), h = pick(extremes);
                return new cp.PolyShape(body, [-w, -h, -w, h, w, h, w, -h], zero);
            }])());
    },
    function () { pick(shapes).update({x: pick(extremes), y: 0}, pick([{x: 1, y: 0}, {x: 0, y: pick(extremes)}])); },
    function () { pick(spaces).addBody(pick(bodies)); },
    function () { pick(spaces).removeBody(pick(bodies)); },
    function () { pick(spaces).addShape(pick(shapes)); },
    function () { pick(spaces).removeShape(pick(shapes)); },
    function () {
        var a = pick(bodies), b = pick(bodies);
        if (a && b && a !== b) joints.push(newJoint(a, b));
    },
    function () { pick(spaces).addConstraint(pick(joints)); },
    function () { pick(spaces).removeConstraint(pick(joints)); },
    function () {
        var space = pick(spaces);
        for (var i = 0; i < 5; i++) space.step(pick([1 / 60, 1 / 60, 1 / 30, 0.5]));
    },
    function () { pick(bodies).sleep(); },
    function () { pick(bodies).sleepWithGroup(pick(bodies)); },
    function () { pick(bodies).activate(); },
    function () { pick(bodies).setMass(pick(masses)); },
    function () { pick(bodies).setMoment(pick([1, Infinity, 1e200])); },
    function () { pick(bodies).setPos({x: rnd() * 60 - 30, y: rnd() * 60}); },
    function () { if (rnd() < 0.2) pick(bodies).setPos({x: pick(extremes), y: pick(extremes)}); },
    function () { pick(bodies).setAngle(pick([0, 1, NaN])); },
    function () { pick(bodies).init(pick(masses), pick([1, NaN, Infinity])); },
    function () { pick(bodies).initStatic(); },
    function () { pick(spaces).setSleepTimeThreshold(pick(thresholds)); },
    function () { if (rnd() < 0.3) cp.bodyFree(pick(bodies).getHandle()); },
    function () {
        var space = pick(spaces);
        space.addCollisionHandler(0, 0, function () {
            changeInLock(space);
            return true;
        }, function () {
            changeInLock(space);
            return true;
        }, null, function () { changeInLock(space); });
    },
    function () {
        if (rnd() < 0.2) spaces.splice(Math.floor(rnd() * spaces.length), 1)[0].destroy();
        if (spaces.length < 3) newSpace();
    },
    function () { pick(bodies).eachArbiter(function () {}); },
    function () {
        var space = pick(spaces);
        pick(lockingCalls)(space, function () { changeInLock(space); });
    },
    function () {
        var space = pick(spaces);
        space.addPostStepCallback(function () { changeInLock(space); });
    },
    function () {
        var body = pick(bodies);
        body.isSleeping();
        body.getMass();
        body.kineticEnergy();
    }];

function round(start, count) {
    seed = start;
    spaces.splice(0).forEach(function (space) { space.destroy(); });
    bodies = [];
    shapes = [];
    joints = [];
    for (var i = 0; i < 3; i++) newSpace();
    for (var n = 0; n < count; n++) {
        try { pick(operations)(); } catch (e) {}
        if (bodies.length > 60) bodies.splice(0, 10);
        if (shapes.length > 80) shapes.splice(0, 10);
        if (joints.length > 40) joints.splice(0, 10);
    }
    log("round " + start + " done");
}

var seeds = [1, 2, 3, 4, 5, 6], operations = 2000;
seeds.forEach(function (start) { round(start, operations); });

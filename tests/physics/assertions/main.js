// Chipmunk 7 ends the process on its hard assertions. Each row names one of
// its assertion texts, reaches it from a script the way a game or a hostile
// script could, and checks that the call is refused with a script error or
// behaves as Chipmunk 6.2 did; the process never ends on one.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var notDynamic = "Non-dynamic bodies cannot be put to sleep.";
var otherSpace = "The body's shapes or constraints belong to another space.";
var notFinite = "A space that lets bodies sleep can only be stepped by a finite time.";
var infiniteInStep = "A body's mass cannot be made infinite during a step. Put these calls into a post-step callback.";

// A space with gravity and ground; with a sleep time when asked.
function world(sleepTime) {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    if (sleepTime) space.setSleepTimeThreshold(sleepTime);
    space.ground = space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -500, y: 0}, {x: 500, y: 0}, 1));
    return space;
}

// A ball of radius 10 at the height given; its body joins the space when asked.
function ball(space, y, joins, mass, moment) {
    mass = mass === undefined ? 1 : mass;
    var body = new cp.Body(mass, moment === undefined ? cp.momentForCircle(1, 0, 10, zero) : moment);
    body.setPos({x: 0, y: y});
    if (joins) space.addBody(body);
    space.addShape(new cp.CircleShape(body, 10, zero));
    return body;
}

function run(space, steps) {
    for (var i = 0; i < steps; i++) space.step(1 / 60);
}

function asleepUntil(space, body, steps) {
    for (var i = 0; i < steps && !body.isSleeping(); i++) space.step(1 / 60);
    return body.isSleeping();
}

function pin(space, a, b) {
    return space.addConstraint(new cp.PinJoint(a, b, zero, zero));
}

// A collision handler of the default pair whose pre-solve runs the function
// once.
function onceInPreSolve(space, action) {
    var result = "not called";
    space.addCollisionHandler(0, 0, null, function () {
        if (result === "not called") result = thrown(action);
        return true;
    }, null, null);
    return function () { return result; };
}

var rows = [
    // ---- bodies outside the space their shapes or joints are in ----
    ["Dangling contact graph pointers: a body never added under a ball", function () {
        var space = world(0.2);
        var outside = ball(space, 10, false);
        var top = ball(space, 31, true);
        run(space, 240);
        return [outside.isSleeping(), top.isSleeping(), outside.isRogue()].join();
    }, "0,0,1"],
    ["Dangling contact graph pointers: a body never added on a ball", function () {
        var space = world(0.2);
        var bottom = ball(space, 10, true);
        var outside = ball(space, 29, false);
        run(space, 240);
        return [outside.isSleeping(), bottom.isSleeping()].join();
    }, "0,0"],
    ["Dangling contact graph pointers: a body taken out while its shape stays", function () {
        var space = world(0.2);
        var bottom = ball(space, 10, true);
        var top = ball(space, 31, true);
        run(space, 30);
        space.removeBody(bottom);
        run(space, 240);
        space.addBody(bottom);
        run(space, 240);
        return [bottom.isSleeping(), top.isSleeping()].join();
    }, "1,1"],
    ["Dangling contact graph pointers: a ball put to sleep on a body outside", function () {
        var space = world(0.2);
        var outside = ball(space, 10, false);
        var top = ball(space, 31, true);
        run(space, 30);
        top.sleep();
        var asleep = top.isSleeping();
        run(space, 60);
        outside.setPos({x: 0, y: 12});
        run(space, 60);
        return [asleep, top.isSleeping()].join();
    }, "1,0"],
    ["Dangling contact graph pointers: outside bodies in call-outs that step another space", function () {
        var space = world(0.2), other = world(0.2);
        var outside = ball(space, 10, false);
        other.addShape(new cp.CircleShape(outside, 10, {x: 0, y: 0}));
        ball(space, 31, true);
        ball(other, 31, true);
        space.addCollisionHandler(0, 0, null, null, function () { other.step(1 / 60); }, null);
        run(space, 120);
        return [outside.getMass(), outside.isSleeping()].join();
    }, "1,0"],
    ["Dangling contact graph pointers (B) and a step that never returns: sleeping switched on in a call-out over a body outside the space", function () {
        // The body outside under one ball, under two, and as a segment under one.
        var arrangements = [
            function (space) { ball(space, 10, false); ball(space, 31, true); },
            function (space) {
                ball(space, 10, false);
                ball(space, 30, true).setPos({x: -10, y: 30});
                ball(space, 30, true).setPos({x: 10, y: 30});
            },
            function (space) {
                space.addShape(new cp.SegmentShape(new cp.Body(1, 1), {x: -50, y: 5}, {x: 50, y: 5}, 1));
                ball(space, 16, true);
            }];
        var steps = [];
        arrangements.forEach(function (arrange) {
            [0, 1].forEach(function (phase) {
                var space = world(0);
                arrange(space);
                var switched = false;
                var switchOn = function () {
                    if (!switched) space.setSleepTimeThreshold(0.5);
                    switched = true;
                    return true;
                };
                space.addCollisionHandler(0, 0, phase ? null : switchOn, phase ? switchOn : null, null, null);
                run(space, 120);
                steps.push(space.getSleepTimeThreshold());
            });
        });
        return steps.join();
    }, "0.5,0.5,0.5,0.5,0.5,0.5"],
    ["Dangling root pointer: a body taken out of one space and added to another", function () {
        var space = world(0.2), other = world(0.2);
        var body = ball(space, 10, true);
        run(space, 10);
        space.removeBody(body);
        return thrown(function () { other.addBody(body); });
    }, otherSpace],
    ["SEGV: a shape added to one space before its body goes into another", function () {
        var space = world(0.2), other = world(0.2);
        var body = ball(space, 10, false);
        return thrown(function () { other.addBody(body); });
    }, otherSpace],
    ["Dangling root pointer: a jointed body taken out of one space and added to another", function () {
        var space = world(0.2), other = world(0.2);
        var a = ball(space, 10, true), b = new cp.Body(1, 1);
        space.addBody(b);
        pin(space, a, b);
        run(space, 10);
        space.removeBody(b);
        return thrown(function () { other.addBody(b); });
    }, otherSpace],
    ["Dangling root pointer: a body taken out while its joint stays, stepped and put back", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 31, true);
        pin(space, a, b);
        run(space, 10);
        space.removeBody(b);
        run(space, 240);
        var whileOut = [b.isSleeping(), a.isSleeping()].join();
        space.addBody(b);
        var asleep = asleepUntil(space, b, 600);
        return [whileOut, asleep, a.isSleeping()].join();
    }, "0,0,1,1"],
    ["Inconsistency in the contact graph: a body in no space jointed to two bodies of a space", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 10, true), outside = new cp.Body(1, 1);
        b.setPos({x: 100, y: 10});
        pin(space, a, outside);
        pin(space, b, outside);
        run(space, 240);
        return [outside.isSleeping(), a.isSleeping()].join();
    }, "0,0"],
    ["freed partner: a body in no space jointed to one that is freed by handle, then woken", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), outside = new cp.Body(1, 1);
        space.addConstraint(new cp.PinJoint(a, outside, zero, zero));
        run(space, 240);
        cp.bodyFree(a.getHandle());
        outside.activate();
        return outside.isSleeping();
    }, 0],
    // ---- sleeping ----
    ["Dangling contact graph pointers: sleep() of a body touching awake ones, each of a pair", function () {
        var woken = [];
        [[0, 10, 19, 10], [0, 10, 0, 29]].forEach(function (place) {
            [0, 1].forEach(function (which) {
                var space = world(0.2);
                var pair = [ball(space, place[1], true), ball(space, place[3], true)];
                pair[1].setPos({x: place[2], y: place[3]});
                run(space, 5);
                pair[which].sleep();
                var asleep = pair[which].isSleeping();
                run(space, 1);
                woken.push(asleep + "" + pair[which].isSleeping());
                run(space, 600);
            });
        });
        return woken.join();
    }, "10,10,10,10"],
    ["Inconsistency in the contact graph: sleep() of one of two jointed bodies, then of both", function () {
        var states = [];
        [0, 1].forEach(function (which) {
            var space = world(0.2);
            var pair = [ball(space, 10, true), ball(space, 10, true)];
            pair[1].setPos({x: 40, y: 10});
            pin(space, pair[0], pair[1]);
            run(space, 5);
            pair[which].sleep();
            run(space, 1);
            states.push(pair[which].isSleeping());
            pair[which].sleep();
            pair[1 - which].sleepWithGroup(pair[which]);
            pair[which].activate();
            pair[1 - which].sleep();
            run(space, 600);
        });
        return states.join();
    }, "0,0"],
    ["Dangling contact graph pointers (A): sleeping bodies woken by every waking call inside a call-out", function () {
        var calls = [
            function (body) { body.activate(); }, function (body) { body.setVel({x: 1, y: 0}); },
            function (body) { body.applyImpulse({x: 1, y: 0}, zero); }, function (body) { body.setPos({x: 0, y: 12}); },
            function (body) { body.setMass(2); }, function (body) { body.resetForces(); },
            function (body, space) { space.getStaticBody().activateStatic(space.ground); },
            function (body, space) { space.setSleepTimeThreshold(Infinity); }];
        return calls.map(function (call) {
            var space = world(0.2);
            var bottom = ball(space, 10, true), top = ball(space, 29, true);
            asleepUntil(space, top, 600);
            var other = ball(space, 10, true);
            other.setPos({x: 200, y: 10});
            var result = onceInPreSolve(space, function () { call(top, space); });
            run(space, 1);
            var woken = top.isSleeping();
            run(space, 60);
            return result() + " " + woken;
        }).join();
    }, ["no exception 0", "no exception 0", "no exception 0", "no exception 0", "no exception 0",
        "no exception 0", "no exception 0", "no exception 0"].join()],
    ["already sleeping: sleep() of a body the script put to sleep", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        body.sleep();
        return thrown(function () { body.sleep(); });
    }, "The body is already sleeping and it's group cannot be reassigned."],
    ["already sleeping: sleep() of a body the space put to sleep", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        asleepUntil(space, body, 600);
        return thrown(function () { body.sleep(); });
    }, "The body is already sleeping and it's group cannot be reassigned."],
    ["already sleeping: sleepWithGroup with a body of another sleeping group", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 10, true);
        b.setPos({x: 100, y: 10});
        a.sleep();
        b.sleep();
        return thrown(function () { a.sleepWithGroup(b); });
    }, "The body is already sleeping and it's group cannot be reassigned."],
    ["already sleeping: sleepWithGroup again in its own group changes nothing", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 10, true);
        b.setPos({x: 100, y: 10});
        a.sleep();
        b.sleepWithGroup(a);
        return thrown(function () { b.sleepWithGroup(a); }) + " " + b.isSleeping();
    }, "no exception 1"],
    ["Dangling contact graph pointers (A): sleeping switched off, then a ball falls on a sleeping one", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        var asleep = asleepUntil(space, body, 600);
        space.setSleepTimeThreshold(Infinity);
        var woken = body.isSleeping();
        ball(space, 60, true);
        run(space, 120);
        return [asleep, woken, body.isSleeping()].join();
    }, "1,0,0"],
    ["Attempting to deactivate a non-dynamic body: step(Infinity) with sleeping on", function () {
        var space = world(0.2);
        ball(space, 10, true);
        run(space, 5);
        return thrown(function () { space.step(Infinity); }) + " " + thrown(function () { space.step(NaN); });
    }, notFinite + " " + notFinite],
    ["Attempting to deactivate a non-dynamic body: spaceStep by handle with a huge step", function () {
        var space = world(0.2);
        ball(space, 10, true);
        return thrown(function () { cp.spaceStep(space.getHandle(), 1e308); });
    }, notFinite],
    ["infinite and NaN steps without sleeping go on as in 6.2", function () {
        var space = world(0);
        var body = ball(space, 10, true);
        space.step(Infinity);
        space.step(NaN);
        space.step(-Infinity);
        return typeof body.getPos().x;
    }, "number"],
    ["Non-dynamic bodies cannot be put to sleep: a body of infinite mass in a space", function () {
        var space = world(0.2);
        var body = ball(space, 10, true, Infinity, 1);
        return thrown(function () { body.sleep(); });
    }, notDynamic],
    ["Attempting to activate a non-dynamic body: a sleeping body given infinite mass, then hit", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        asleepUntil(space, body, 600);
        body.setMass(Infinity);
        ball(space, 60, true);
        run(space, 120);
        return body.isSleeping();
    }, 0],
    ["isSleeping of a body in no space", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        body.sleep();
        space.removeBody(body);
        return body.isSleeping() + " " + new cp.Body(1, 1).isSleeping();
    }, "0 0"],
    // ---- masses that leave no solution ----
    ["Unsolvable collision or constraint: masses made infinite in a call-out", function () {
        var space = world(0);
        var a = ball(space, 10, true), b = ball(space, 29, true);
        pin(space, a, b);
        var result = onceInPreSolve(space, function () { a.setMass(Infinity); b.setMass(Infinity); });
        run(space, 30);
        return result();
    }, infiniteInStep],
    ["Unsolvable constraint: masses made huge in a call-out on a pivot", function () {
        var space = world(0);
        var a = ball(space, 10, true), b = ball(space, 29, true);
        space.addConstraint(new cp.PivotJoint(a, b, {x: 0, y: 20}));
        var result = onceInPreSolve(space, function () { a.setMass(1e200); b.setMass(1e200); });
        run(space, 30);
        return result() + " " + a.getMass();
    }, "no exception 1e+200"],
    ["Unsolvable spring: moments made infinite in a call-out on a rotary spring", function () {
        var space = world(0);
        var a = ball(space, 10, true), b = ball(space, 29, true);
        space.addConstraint(new cp.DampedRotarySpring(a, b, 0, 1, 1));
        var result = onceInPreSolve(space, function () { a.setMoment(Infinity); b.setMoment(Infinity); });
        run(space, 30);
        return result();
    }, "no exception"],
    ["Unsolvable collision or constraint: masses made infinite in a post-step call", function () {
        var space = world(0);
        var a = ball(space, 10, true), b = ball(space, 29, true);
        pin(space, a, b);
        space.addCollisionHandler(0, 0, null, null, function () {
            space.addPostStepCallback(function () { a.setMass(Infinity); b.setMass(Infinity); });
        }, null);
        run(space, 30);
        return a.getMass() + " " + b.getMass();
    }, "Infinity Infinity"],
    ["Unsolvable collision: touching circles of masses 1 and -1 with infinite moments", function () {
        var space = world(0);
        ball(space, 10, true, 1, Infinity);
        var refused = thrown(function () { ball(space, 29, true, -1, Infinity); });
        var outside = thrown(function () { ball(space, 29, false, -1, Infinity); });
        run(space, 10);
        return refused + " " + outside;
    }, "Body's mass is negative. Body's mass is negative."],
    ["Unsolvable collision: a negative moment", function () {
        var space = world(0);
        return thrown(function () { ball(space, 29, true, 1, -1); });
    }, "Body's moment is negative."],
    ["Unsolvable constraint: a pivot and a groove between bodies of mass 1e200", function () {
        var space = world(0);
        var a = ball(space, 10, true, 1e200, 1e200), b = ball(space, 40, true, 1e200, 1e200);
        space.addConstraint(new cp.PivotJoint(a, b, {x: 0, y: 20}));
        space.addConstraint(new cp.GrooveJoint(a, b, {x: 0, y: 0}, {x: 0, y: 40}, zero));
        run(space, 30);
        return "stepped";
    }, "stepped"],
    ["Unsolvable constraint: every two-body joint between immovable bodies", function () {
        var space = world(0);
        var a = ball(space, 10, false, Infinity, Infinity), b = ball(space, 40, false, Infinity, Infinity);
        [new cp.PinJoint(a, b, zero, zero), new cp.SlideJoint(a, b, zero, zero, 1, 2),
         new cp.PivotJoint(a, b, zero), new cp.GrooveJoint(a, b, zero, {x: 0, y: 1}, zero),
         new cp.DampedSpring(a, b, zero, zero, 1, 1, 1), new cp.DampedRotarySpring(a, b, 0, 1, 1),
         new cp.RotaryLimitJoint(a, b, 0, 1), new cp.RatchetJoint(a, b, 0, 1), new cp.GearJoint(a, b, 0, 1),
         new cp.SimpleMotor(a, b, 1)].forEach(function (joint) { space.addConstraint(joint); });
        run(space, 10);
        return "stepped";
    }, "stepped"],
    // ---- bodies with NaN or infinite state initialised again ----
    ["Body's angle is invalid: setAngle(NaN), then initStatic()", function () {
        var body = new cp.Body(1, 1);
        body.setAngle(NaN);
        body.initStatic();
        return body.isStatic() + " " + body.getAngle();
    }, "1 0"],
    ["Body's angle is invalid: setAngle({}), then init()", function () {
        var body = new cp.Body(1, 1);
        body.setAngle({});
        body.init(2, 3);
        return body.getMass() + " " + body.getMoment() + " " + body.getAngle();
    }, "2 3 0"],
    ["Body's moment is NaN: new cp.Body(NaN, NaN), then init()", function () {
        var body = new cp.Body(NaN, NaN);
        body.init(1, 1);
        return body.getMass();
    }, 1],
    ["Body's moment is NaN: init(NaN, NaN), then initStatic()", function () {
        var body = new cp.Body(1, 1);
        body.init(NaN, NaN);
        body.initStatic();
        return body.isStatic();
    }, 1],
    ["You cannot set the mass of kinematic or static bodies: init() after initStatic() or infinite mass", function () {
        var body = new cp.Body(1, 1);
        body.initStatic();
        body.initStatic();
        body.init(1, 1);
        var kinematic = new cp.Body(Infinity, 1);
        kinematic.init(2, 2);
        return body.isStatic() + " " + body.getMass() + " " + kinematic.getMass();
    }, "0 1 2"],
    ["Body's mass and moment must be positive to simulate: a body of no mass steps", function () {
        var space = world(0);
        ball(space, 10, true, 0, 0);
        run(space, 5);
        return "stepped";
    }, "stepped"],
    // ---- the adapter's own earlier checks, reached the same way ----
    ["Bodies cannot be put to sleep during a query or a call to cpSpaceStep()", function () {
        var space = world(0.2);
        var body = ball(space, 10, true);
        var result = onceInPreSolve(space, function () { body.sleep(); });
        run(space, 10);
        return result();
    }, "Bodies cannot be put to sleep during a query or a call to cpSpaceStep(). Put these calls into a post-step callback."],
    ["Cannot use a non-sleeping body as a group identifier", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 40, true);
        return thrown(function () { a.sleepWithGroup(b); });
    }, "Cannot use a non-sleeping body as a group identifier."],
    ["This operation cannot be done safely during a call to cpSpaceStep()", function () {
        var space = world(0);
        ball(space, 10, true);
        var result = onceInPreSolve(space, function () { space.addBody(new cp.Body(1, 1)); });
        run(space, 10);
        return result();
    }, "This operation cannot be done safely during a call to cpSpaceStep() or during a query. " +
       "Put these calls into a post-step callback."],
    ["Cannot remove a body that was not added to the space", function () {
        var space = world(0);
        return thrown(function () { space.removeBody(new cp.Body(1, 1)); });
    }, "Cannot remove a body that was not added to the space. (Removed twice maybe?)"],
    ["You cannot change the body on an active shape", function () {
        var space = world(0);
        var body = ball(space, 10, true);
        var shape = new cp.CircleShape(body, 5, zero);
        space.addShape(shape);
        return thrown(function () { shape.setBody(new cp.Body(1, 1)); });
    }, "You cannot change the body on an active shape. You must remove the shape from the space before changing the body."],
    ["Iterations, damping, friction, elasticity and joint limits that 7 refuses go on as in 6.2", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 40, true);
        var joint = pin(space, a, b);
        space.setIterations(0);
        space.setDamping(-1);
        joint.setMaxForce(-1);
        joint.setMaxBias(-1);
        joint.setErrorBias(-1);
        run(space, 10);
        space.setIterations(-5);
        run(space, 10);
        return "stepped";
    }, "stepped"],
    ["Tried to resize a hash table: a spatial hash of too many cells", function () {
        var space = world(0);
        space.useSpatialHash(1, 2147483647);
        ball(space, 10, true);
        run(space, 5);
        return "stepped";
    }, "stepped"],
    ["Tried to push too many contacts: NaN and infinite positions collide", function () {
        var space = world(0.2);
        var a = ball(space, 10, true), b = ball(space, 12, true), c = ball(space, 14, true);
        a.setPos({x: NaN, y: 10});
        b.setPos({x: Infinity, y: -Infinity});
        c.setAngle(NaN);
        run(space, 30);
        return "stepped";
    }, "stepped"],
    ["Index error: a contact index past the count", function () {
        var space = world(0);
        ball(space, 9, true);
        var result = onceInPreSolve(space, function () {});
        var depth = "not called";
        space.addCollisionHandler(0, 0, null, function (arbiter) {
            if (depth === "not called") depth = thrown(function () { arbiter.getDepth(5); });
            return true;
        }, null, null);
        run(space, 5);
        return depth;
    }, "Index error: The specified contact index is invalid for this arbiter"],
];

rows.forEach(function (row) {
    var got;
    try {
        got = row[1]();
    } catch (e) {
        got = "threw " + (e && e.message);
    }
    check(row[0], got, row[2]);
});
summary("assertions");
log("after the assertions");

// A body outside the space of its shapes, joints and arbiters: a static
// body of the script's own whose shapes went in with addStaticShape, a body
// taken out with removeBody while its shapes stay (a body cannot be moved
// to another space without them: that is refused). While the body's eachArbiter, eachShape or
// eachConstraint runs, every space whose members it visits is in use:
// destroy() and cp.spaceFree of it are refused, and a space whose object is
// dropped and collected goes only after the iteration, which never reaches
// freed memory (the test runs with a fill large enough to cover Chipmunk's
// blocks of arbiters).
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var destroyRefusal = "A space cannot be destroyed during its own step, query or iteration.";
var freeRefusal = "A space cannot be freed during its own step, query or iteration.";

// The level of the running case, referred to from here only so that a case
// can drop its spaces; the body, its shapes and joints are held apart.
var current = null;
var held = null;

// Two segments on the body (type 1), a ball (type 2) resting on each, a
// joint from the body to each ball; the pre-solve call-out keeps the
// arbiters' objects, so that eachArbiter meets them.
function level(setup) {
    var self = {space: new cp.Space(), arbiters: []};
    var space = self.space;
    space.setGravity({x: 0, y: -100});
    // A body out of its space is not moved, but the balls' impulses still
    // act on it: a heavy one holds them up.
    var body = setup === "own static body" ? new cp.Body(Infinity, Infinity) : space.addBody(new cp.Body(1e6, 1e9));
    var parts = {body: body, shapes: [], joints: []};
    [-1, 1].forEach(function (side) {
        var segment = new cp.SegmentShape(body, {x: side * 2, y: 0}, {x: side * 20, y: 0}, 0);
        segment.setCollisionType(1);
        parts.shapes.push(setup === "own static body" ? space.addStaticShape(segment) : space.addShape(segment));
        var ball = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, zero)));
        ball.setPos({x: side * 10, y: 1.2});
        space.addShape(new cp.CircleShape(ball, 1, zero)).setCollisionType(2);
        parts.joints.push(space.addConstraint(new cp.SlideJoint(body, ball, zero, zero, 0, 30)));
    });
    if (setup !== "own static body") space.removeBody(body);
    space.addCollisionHandler(1, 2, null, function (arbiter) {
        self.arbiters.push(arbiter);
        return true;
    }, null, null);
    for (var step = 0; step < 30; step++) space.step(1 / 60);
    held = parts;
    return self;
}

// What the iteration's function does on its first visit; each gives what
// it saw.
var ways = {
    "destroy()": function () { return thrown(function () { current.space.destroy(); }); },
    "cp.spaceFree": function () { return thrown(function () { cp.spaceFree(current.space.getHandle()); }); },
    "dropping and collecting": function () {
        current = null;
        forceGC();
        return "dropped";
    },
};
var wanted = {"destroy()": destroyRefusal, "cp.spaceFree": freeRefusal, "dropping and collecting": "dropped"};

function isFreedSpace(handle) {
    return thrown(function () { cp.spaceGetIterations(handle); }) === "Error processing arguments";
}

["own static body", "removed body"].forEach(function (setup) {
    ["eachArbiter", "eachShape", "eachConstraint"].forEach(function (iteration) {
        Object.keys(ways).forEach(function (wayName) {
            var name = setup + ": " + iteration + " whose function frees the space by " + wayName;
            current = level(setup);
            var handles = [current.space.getHandle()];
            var body = held.body;
            var visits = 0, seen = null;
            var outcome = thrown(function () {
                body[iteration](function () {
                    if (visits++ === 0) seen = ways[wayName]();
                });
            });
            check(name + ": the iteration", outcome, "no exception");
            check(name + ": inside", seen, wanted[wayName]);
            if (wayName === "dropping and collecting") {
                // What the collection let go of is not met; the spaces go
                // once the iteration is over.
                check(name + ": visits", visits >= 1 && visits <= 2, true);
                check(name + ": the spaces went after it", handles.every(isFreedSpace), true);
                var after = 0;
                body.eachArbiter(function () { after++; });
                check(name + ": the body has no arbiters left", after, 0);
            } else {
                check(name + ": visits", visits, 2);
                current.space.step(1 / 60);
                check(name + ": the space goes on", current.space.containsShape(held.shapes[0]), 1);
            }
            current = null;
            held = null;
            forceGC();
        });
    });
});

summary("cp outside bodies");

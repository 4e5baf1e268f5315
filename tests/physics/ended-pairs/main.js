// Pairs of shapes that end and pairs that begin later, with the arbiter
// objects the call-outs give kept by the script. Chipmunk hands an ended
// pair's arbiter memory to the next pair; the object of a pair that ended
// (its shapes parted, or one was taken out or freed, also after its handler
// was removed or a shape's collision type changed, when no call-out marks
// the end) stands for nothing, and a later pair gets an object of its own,
// under a handler or none. While a pair lasts, its call-outs and the body's
// eachArbiter give the same object.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var rounds = 20;

// Each kind of handler has a space of its own, so that no other handler
// there hears a pair end.
var space = null;
function newSpace() {
    space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0))
        .setCollisionType(1);
}

// The round running: the objects its call-outs gave.
var round = null;
var stale = 0;

function given(phase) {
    return function (arbiter) {
        if (!round) return true;
        if (arbiter.round !== undefined && arbiter.round !== round.number) stale++;
        arbiter.round = round.number;
        if (round.objects.indexOf(arbiter) < 0) round.objects.push(arbiter);
        if (phase === "separate") round.separatedInside = arbiter.getHandle() !== 0 && arbiter.getShapes().length === 2;
        return true;
    };
}

// Which call-outs the handler has.
var handlers = {
    "a default handler": function () {
        space.setDefaultCollisionHandler(given("begin"), given("pre"), given("post"), given("separate"));
    },
    "all four": function () {
        space.addCollisionHandler(1, 2, given("begin"), given("pre"), given("post"), given("separate"));
    },
    "begin only": function () { space.addCollisionHandler(1, 2, given("begin"), null, null, null); },
    "pre-solve only": function () { space.addCollisionHandler(1, 2, null, given("pre"), null, null); },
    "separate only": function () { space.addCollisionHandler(1, 2, null, null, null, given("separate")); },
};
function removeHandler(handlerName) {
    if (handlerName === "a default handler") space.setDefaultCollisionHandler(null, null, null, null);
    else space.removeCollisionHandler(1, 2);
}

function steps(count) {
    for (var i = 0; i < count; i++) space.step(1 / 60);
}

function takeOut(ball) {
    space.removeShape(ball.shape);
    space.removeBody(ball.body);
}

// How the pair ends; whether its handler's separate function sees it end.
var ends = {
    "the shape taken out": {seen: true, end: takeOut},
    "the shape freed": {
        seen: true,
        end: function (ball) {
            cp.shapeFree(ball.shape.getHandle());
            space.removeBody(ball.body);
        },
    },
    "the shapes parting": {
        seen: true,
        end: function (ball) {
            ball.body.setVel({x: 0, y: 300});
            steps(8);
            takeOut(ball);
        },
    },
    "the handler removed, then the shape taken out": {
        seen: false,
        end: function (ball, handlerName) {
            removeHandler(handlerName);
            steps(2);
            takeOut(ball);
            handlers[handlerName]();
        },
    },
    "the collision type changed, then the shape taken out": {
        seen: false,
        end: function (ball) {
            ball.shape.setCollisionType(3);
            steps(2);
            takeOut(ball);
        },
    },
};

// A pair of a type no pair handler takes, on the ground where the ended
// pairs were: how many ended pairs' objects its body's eachArbiter meets.
function endedObjectsMetLater(ended) {
    var saved = round;
    round = null;
    var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, zero)));
    body.setPos({x: 0, y: 1.5});
    var shape = space.addShape(new cp.CircleShape(body, 1, zero));
    shape.setCollisionType(4);
    steps(20);
    var met = 0;
    body.eachArbiter(function (arbiter) { if (ended.indexOf(arbiter) >= 0) met++; });
    takeOut({body: body, shape: shape});
    round = saved;
    return met;
}

function standsForNothing(arbiter) {
    return arbiter.getHandle() === 0 && thrown(function () { arbiter.getCount(); }) === "Error processing arguments";
}

Object.keys(handlers).forEach(function (handlerName) {
    newSpace();
    handlers[handlerName]();
    Object.keys(ends).forEach(function (endName) {
        // A handler with only a separate function gives an object only as
        // it sees the pair end.
        if (handlerName === "separate only" && !ends[endName].seen) return;
        var name = handlerName + ", " + endName;
        var ended = [], lasting = 0, met = 0, laterMet = 0;
        for (var n = 0; n < rounds; n++) {
            round = {number: name + " " + n, objects: []};
            var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, zero)));
            body.setPos({x: 0, y: 1.5});
            var shape = space.addShape(new cp.CircleShape(body, 1, zero));
            shape.setCollisionType(2);
            steps(20);
            if (round.objects.length) {
                body.eachArbiter(function (arbiter) { if (arbiter === round.objects[0]) met++; });
                lasting++;
            }
            ends[endName].end({body: body, shape: shape}, handlerName);
            ended = ended.concat(round.objects);
            laterMet += endedObjectsMetLater(ended);
            if (round.objects.length !== 1) log("FAIL " + name + " " + n + ": " + round.objects.length + " objects");
        }
        check(name + ": every pair had one object", ended.length, rounds);
        check(name + ": eachArbiter met the pair's object", met, lasting);
        check(name + ": no later pair got an earlier pair's object", stale, 0);
        check(name + ": objects of ended pairs stand for nothing", ended.every(standsForNothing), true);
        check(name + ": a later pair without a handler met no ended pair's object", laterMet, 0);
        if (ends[endName].seen && handlerName !== "begin only" && handlerName !== "pre-solve only")
            check(name + ": the separate call-out's object stood for its arbiter", round.separatedInside, true);
        stale = 0;
    });
    space.destroy();
});

summary("cp ended pairs");

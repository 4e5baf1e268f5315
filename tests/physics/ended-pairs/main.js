// Pairs of shapes that end and pairs that begin later, with the arbiter
// objects the call-outs give kept by the script. Chipmunk hands an ended
// pair's arbiter memory to the next pair; the object of a pair that ended
// (its shapes parted, or one was taken out or freed) stands for nothing, and
// a later pair gets an object of its own. While a pair lasts, its call-outs
// and the body's eachArbiter give the same object.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var rounds = 20;

var space = new cp.Space();
space.setGravity({x: 0, y: -100});
space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0)).setCollisionType(1);

// The round running: the objects its call-outs gave.
var round = null;
var stale = 0;

function given(phase) {
    return function (arbiter) {
        if (arbiter.round !== undefined && arbiter.round !== round.number) stale++;
        arbiter.round = round.number;
        if (round.objects.indexOf(arbiter) < 0) round.objects.push(arbiter);
        if (phase === "separate") round.separatedInside = arbiter.getHandle() !== 0 && arbiter.getShapes().length === 2;
        return true;
    };
}

// Which call-outs the handler has.
// The default handler comes first: a pair handler, once given, keeps the
// pair from the default handler even after it is removed.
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
function removeHandlers() {
    space.removeCollisionHandler(1, 2);
    space.setDefaultCollisionHandler(null, null, null, null);
}

function steps(count) {
    for (var i = 0; i < count; i++) space.step(1 / 60);
}

// How the pair ends.
var ends = {
    "the shape taken out": function (ball) {
        space.removeShape(ball.shape);
        space.removeBody(ball.body);
    },
    "the shape freed": function (ball) {
        cp.shapeFree(ball.shape.getHandle());
        space.removeBody(ball.body);
    },
    "the shapes parting": function (ball) {
        ball.body.setVel({x: 0, y: 300});
        steps(8);
        space.removeShape(ball.shape);
        space.removeBody(ball.body);
    },
};

function standsForNothing(arbiter) {
    return arbiter.getHandle() === 0 && thrown(function () { arbiter.getCount(); }) === "Error processing arguments";
}

Object.keys(handlers).forEach(function (handlerName) {
    handlers[handlerName]();
    Object.keys(ends).forEach(function (endName) {
        var name = handlerName + ", " + endName;
        var ended = [], lasting = 0, met = 0;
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
            ends[endName]({body: body, shape: shape});
            ended = ended.concat(round.objects);
            if (round.objects.length !== 1) log("FAIL " + name + " " + n + ": " + round.objects.length + " objects");
        }
        check(name + ": every pair had one object", ended.length, rounds);
        check(name + ": eachArbiter met the pair's object", met, lasting);
        check(name + ": no later pair got an earlier pair's object", stale, 0);
        check(name + ": objects of ended pairs stand for nothing", ended.every(standsForNothing), true);
        if (handlerName !== "begin only" && handlerName !== "pre-solve only")
            check(name + ": the separate call-out's object stood for its arbiter", round.separatedInside, true);
        stale = 0;
    });
    removeHandlers();
});

summary("cp ended pairs");

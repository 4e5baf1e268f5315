// Sleep time thresholds (a time, one just above zero, zero, minus zero,
// below zero, NaN, Infinity), set before the first step, between steps and
// inside every call that locks the space, in spaces that let bodies sleep
// from the start or not, beside bodies of every kind: awake, sleeping,
// static, of infinite mass, of infinite moment, outside the space of their
// shape (with a ball on it), jointed to a body outside. Every step returns;
// afterwards the space has the threshold set (NaN is refused and changes
// nothing), bodies that may sleep are asleep once the threshold is not
// Infinity, and the others are awake.
require("../../script-support/check.js");
require("../locking-calls.js");

var nanRefused = "A sleep time threshold of NaN has no meaning: give a time in seconds, or Infinity to let no " +
                 "body sleep.";
var thresholds = [0.25, 1e-300, 0, -0, -1, NaN, Infinity];

function same(a, b) {
    return a === b ? a !== 0 || 1 / a === 1 / b : a !== a && b !== b;
}

// Each kind: the bodies it puts at x (awake ones resting on the ground),
// the first the one checked, and whether they may sleep.
var kinds = {
    "awake": {sleeps: true, make: function (space, x) { return [ballOn(space, x, 11, true).body]; }},
    "sleeping": {
        sleeps: true,
        make: function (space, x) {
            if (space.getSleepTimeThreshold() === Infinity) return [];
            var body = ballOn(space, x, 11, true).body;
            body.sleep();
            return [body];
        },
    },
    "static": {
        sleeps: false,
        make: function (space, x) {
            var body = new cp.Body(Infinity, Infinity);
            space.addStaticShape(new cp.SegmentShape(body, {x: x - 20, y: 5}, {x: x + 20, y: 5}, 1));
            return [body];
        },
    },
    "infinite mass": {
        sleeps: false,
        make: function (space, x) {
            var body = ballOn(space, x, 11, true).body;
            body.setMass(Infinity);
            return [body];
        },
    },
    "infinite moment": {
        sleeps: true,
        make: function (space, x) {
            var body = ballOn(space, x, 11, true).body;
            body.setMoment(Infinity);
            return [body];
        },
    },
    "outside": {
        sleeps: false,
        make: function (space, x) { return [ballOn(space, x, 11, false).body, ballOn(space, x, 30.5, true).body]; },
    },
    "jointed to one outside": {
        sleeps: false,
        make: function (space, x) {
            var body = ballOn(space, x, 11, true).body;
            space.addConstraint(new cp.PinJoint(body, new cp.Body(1, 1), zero, zero));
            return [body];
        },
    },
};
var places = [-460, -390, -320, -250, -180, 320, 420];

function furnish(w) {
    w.kinds = {};
    Object.keys(kinds).forEach(function (name, i) { w.kinds[name] = kinds[name].make(w.space, places[i]); });
}

// Besides the locking calls: before the first step and between steps.
var when = {
    "before the first step": function (w) { w.fire(); },
    "between steps": function (w) {
        for (var i = 0; i < 10; i++) w.space.step(1 / 60);
        w.fire();
    },
};
Object.keys(contexts).forEach(function (name) { when[name] = contexts[name]; });

// What went otherwise than asked for one threshold, context and start.
function failuresOf(threshold, contextName, start) {
    var w = lockingWorld(furnish, start);
    armed(w, function () { w.space.setSleepTimeThreshold(threshold); });
    when[contextName](w);
    for (var i = 0; i < 30; i++) w.space.step(1 / 60);
    var stands = threshold !== threshold ? (start === undefined ? Infinity : start) : threshold;
    var failures = [];
    var wanted = threshold !== threshold ? nanRefused : "no exception";
    if (w.result !== wanted) failures.push("set: " + w.result);
    if (!same(w.space.getSleepTimeThreshold(), stands)) failures.push("threshold " + w.space.getSleepTimeThreshold());
    Object.keys(kinds).forEach(function (name) {
        var asleep = kinds[name].sleeps && stands !== Infinity;
        w.kinds[name].forEach(function (body) {
            if (!!body.isSleeping() !== asleep) failures.push(name + (asleep ? " awake" : " asleep"));
        });
    });
    w.space.destroy();
    return failures.join("; ");
}

thresholds.forEach(function (threshold) {
    Object.keys(when).forEach(function (contextName) {
        [undefined, 0.2].forEach(function (start) {
            check(threshold + " " + contextName + (start ? " (sleeping on)" : ""),
                  failuresOf(threshold, contextName, start), "");
        });
    });
});

// Zero lets a body sleep once it is idle: a ball thrown down sleeps only
// after it comes to rest.
(function () {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.setSleepTimeThreshold(0);
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 1));
    var ball = ballOn(space, 0, 100, true).body;
    ball.setVel({x: 0, y: -100});
    space.step(1 / 60);
    var moving = !!ball.isSleeping();
    for (var i = 0; i < 300 && !ball.isSleeping(); i++) space.step(1 / 60);
    check("threshold 0: a moving ball is awake, then sleeps at rest", moving + " " + !!ball.isSleeping(),
          "false true");
    checkThrows("cp.spaceSetSleepTimeThreshold(NaN)",
                function () { cp.spaceSetSleepTimeThreshold(space.getHandle(), NaN); }, nanRefused);
    space.destroy();
})();

// A heap of balls, some in no space with their shapes in it, at a threshold
// of zero or less.
[0, -1].forEach(function (threshold) {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.setSleepTimeThreshold(threshold);
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -60, y: 0}, {x: 60, y: 0}, 1));
    var outside = [];
    for (var i = 0; i < 40; i++) {
        var ball = ballOn(space, (i % 8) * 12 - 42 + (i >> 3), 11 + (i >> 3) * 21, i % 8 !== 3).body;
        if (i % 8 === 3) outside.push(ball);
    }
    for (var n = 0; n < 300; n++) space.step(1 / 60);
    check("a heap with balls outside at " + threshold, outside.some(function (b) { return b.isSleeping(); }), false);
    space.destroy();
});
summary("sleep thresholds");

// Every call that locks a space (the queries, the iterations, each call-out
// inside and outside a step, post-step calls) x every call that changes what
// Chipmunk 7 checks (mass and moment, sleeping and waking, the sleep
// threshold, adding, removing and freeing) x the kinds of body they change
// (awake, sleeping, a static body of the script's own, one outside the
// space of its shape, one jointed to another). Chipmunk never ends the
// process, not at the end of the lock nor in the steps after it, and
// afterwards each change is what the script asked, in the order it asked:
// or it was refused with one of the messages that say why.
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var all = 0xffffffff;
var locked = "This operation cannot be done safely during a call to cpSpaceStep() or during a query. " +
             "Put these calls into a post-step callback.";
var infiniteInStep = "A body's mass cannot be made infinite during a step. Put these calls into a post-step callback.";
var sleepingInfinite = "A sleeping body's mass cannot be made infinite during a query, an iteration or a call-out " +
                       "of its space. Put these calls into a post-step callback.";
var noSleepInLock = "Bodies cannot be put to sleep during a query or a call to cpSpaceStep(). " +
                    "Put these calls into a post-step callback.";
var notDynamic = "Non-dynamic bodies cannot be put to sleep.";
var rogue = "Cannot put a rogue body to sleep.";
var alreadySleeping = "The body is already sleeping and it's group cannot be reassigned.";
var sleepingOff = "Sleeping is not enabled on the space. You cannot sleep a body without setting a sleep time " +
                  "threshold on the space.";

function ballOn(space, x, y, joins) {
    var body = new cp.Body(1, cp.momentForCircle(1, 0, 10, zero));
    body.setPos({x: x, y: y});
    if (joins) space.addBody(body);
    var shape = space.addShape(new cp.CircleShape(body, 10, zero));
    return {body: body, shape: shape};
}

// The body a case changes, of each kind, at x = -100 on the ground (the
// one outside its shape's space with a ball on it).
var kinds = {
    "awake": function (w) { return ballOn(w.space, -100, 11, true); },
    "sleeping": function (w) {
        var ball = ballOn(w.space, -100, 11, true);
        ball.body.sleep();
        return ball;
    },
    "static": function (w) {
        var body = new cp.Body(Infinity, Infinity);
        var shape = w.space.addStaticShape(new cp.SegmentShape(body, {x: -110, y: 5}, {x: -90, y: 5}, 1));
        return {body: body, shape: shape};
    },
    "outside": function (w) {
        var ball = ballOn(w.space, -100, 11, false);
        ballOn(w.space, -100, 32, true);
        return ball;
    },
    "jointed": function (w) {
        var ball = ballOn(w.space, -100, 11, true);
        var mate = ballOn(w.space, -140, 11, true);
        w.space.addConstraint(new cp.PinJoint(ball.body, mate.body, zero, zero));
        return ball;
    },
};

// A space with ground; a trigger ball falling onto it (its pair gives the
// call-outs, in object mode, so that the trigger's eachArbiter has objects
// to visit); two pinned balls far away; the body of the kind. Sleeping is
// on only where the kind needs it (a sleeping body), so that switching it
// on inside a step meets a body outside the space.
function world(kind) {
    var w = {phase: null};
    var space = w.space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    if (kind === "sleeping") space.setSleepTimeThreshold(0.2);
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -500, y: 0}, {x: 500, y: 0}, 1));
    var trigger = ballOn(space, 0, 11.5, true);
    w.trigger = trigger.body;
    w.triggerShape = trigger.shape;
    w.pairA = ballOn(space, 200, 11, true).body;
    space.addConstraint(new cp.PinJoint(w.pairA, ballOn(space, 240, 11, true).body, zero, zero));
    var subject = kinds[kind](w);
    w.subject = subject.body;
    w.subjectShape = subject.shape;
    ["begin", "pre", "post", "separate"].forEach(function (phase) {
        w[phase] = function () {
            if (w.phase === phase) w.fire();
            return true;
        };
    });
    space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
    return w;
}

// w.fire runs the act at its first call only, and keeps its outcome.
function armed(w, act) {
    w.result = "not reached";
    w.fire = function () {
        if (w.result !== "not reached") return;
        w.result = thrown(act);
    };
}

function stepUntil(w, done) {
    for (var i = 0; i < 60 && !done(); i++) w.space.step(1 / 60);
}

function inPhase(phase, prepare) {
    return function (w) {
        if (prepare) prepare(w);
        w.phase = phase;
        stepUntil(w, function () { return w.result !== "not reached"; });
        w.phase = null;
    };
}

function touching(w) {
    var seen = false;
    w.trigger.eachArbiter(function () { seen = true; });
    return seen;
}

function query(w) { w.space.pointQuery(w.trigger.getPos(), all, 0, w.fire); }

// Each runs w.fire inside a call that locks the space, once, and returns
// when the call has ended (for call-outs inside a step, the step).
var contexts = {
    "pointQuery": query,
    "bbQuery": function (w) { w.space.bbQuery({l: -20, b: -5, r: 20, t: 30}, all, 0, w.fire); },
    "segmentQuery": function (w) { w.space.segmentQuery({x: 0, y: 30}, {x: 0, y: -5}, all, 0, w.fire); },
    "nearestPointQuery": function (w) { w.space.nearestPointQuery(w.trigger.getPos(), 50, all, 0, w.fire); },
    "space.eachBody": function (w) { w.space.eachBody(w.fire); },
    "space.eachShape": function (w) { w.space.eachShape(w.fire); },
    "space.eachConstraint": function (w) { w.space.eachConstraint(w.fire); },
    "body.eachShape": function (w) { w.trigger.eachShape(w.fire); },
    "body.eachConstraint": function (w) { w.pairA.eachConstraint(w.fire); },
    "body.eachArbiter": function (w) {
        stepUntil(w, function () { return touching(w); });
        w.trigger.eachArbiter(w.fire);
    },
    "begin in a step": inPhase("begin"),
    "pre-solve in a step": inPhase("pre"),
    "post-solve in a step": inPhase("post"),
    "separate in a step": inPhase("separate", function (w) {
        stepUntil(w, function () { return touching(w); });
        w.trigger.setVel({x: 0, y: 300});
    }),
    "separate outside a step": function (w) {
        stepUntil(w, function () { return touching(w); });
        w.phase = "separate";
        w.space.removeShape(w.triggerShape);
        w.phase = null;
    },
    "a query inside a pre-solve": function (w) {
        var once = true;
        w.pre = function () {
            if (once) query(w);
            once = false;
            return true;
        };
        w.space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
        stepUntil(w, function () { return !once; });
    },
    "a post-step call of a step": function (w) {
        var once = true;
        w.pre = function () {
            if (once) w.space.addPostStepCallback(w.fire);
            once = false;
            return true;
        };
        w.space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
        stepUntil(w, function () { return !once; });
    },
    "a post-step call of a query": function (w) {
        w.space.addPostStepCallback(w.fire);
        w.space.pointQuery({x: 1000, y: 1000}, all, 0, function () {});
    },
};

function isIn(list) {
    return function (result) { return list.indexOf(result) >= 0; };
}

function gone(w) { return w.subject.getHandle() === 0 && !w.space.containsShape(w.subjectShape); }

// Each change: what it does, the refusals it may meet, and what holds once
// the lock is over when it was not refused.
var changes = {
    "setMass(2)": {act: function (w) { w.subject.setMass(2); }, after: function (w) { return w.subject.getMass() === 2; }},
    "setMass(Infinity)": {
        act: function (w) { w.subject.setMass(Infinity); },
        refused: isIn([infiniteInStep, sleepingInfinite]),
        after: function (w) { return w.subject.getMass() === Infinity; },
    },
    "activate() then setMass(Infinity)": {
        act: function (w) {
            w.subject.activate();
            w.subject.setMass(Infinity);
        },
        refused: isIn([infiniteInStep, sleepingInfinite]),
        after: function (w) { return w.subject.getMass() === Infinity && !w.subject.isSleeping(); },
    },
    "setMoment(Infinity)": {
        act: function (w) { w.subject.setMoment(Infinity); },
        after: function (w) { return w.subject.getMoment() === Infinity; },
    },
    "activate()": {act: function (w) { w.subject.activate(); }, after: function (w) { return !w.subject.isSleeping(); }},
    "sleep()": {
        act: function (w) { w.subject.sleep(); },
        refused: isIn([noSleepInLock, notDynamic, rogue, sleepingOff, alreadySleeping]),
        after: function (w) { return true; },
    },
    "sleeping switched on": {
        act: function (w) { w.space.setSleepTimeThreshold(0.05); },
        after: function (w) { return w.space.getSleepTimeThreshold() === 0.05; },
    },
    "sleeping switched off": {
        act: function (w) { w.space.setSleepTimeThreshold(Infinity); },
        after: function (w) { return w.space.getSleepTimeThreshold() === Infinity && !w.subject.isSleeping(); },
    },
    "two thresholds, the second stands": {
        act: function (w) {
            w.space.setSleepTimeThreshold(Infinity);
            w.space.setSleepTimeThreshold(0.05);
        },
        after: function (w) { return w.space.getSleepTimeThreshold() === 0.05; },
    },
    "addBody": {
        act: function (w) { w.space.addBody(new cp.Body(1, 1)); },
        refused: isIn([locked]),
        after: function (w) { return true; },
    },
    "removeShape": {
        act: function (w) { w.space.removeShape(w.subjectShape); },
        refused: isIn([locked]),
        after: function (w) { return !w.space.containsShape(w.subjectShape); },
    },
    "cp.shapeFree": {
        act: function (w) { cp.shapeFree(w.subjectShape.getHandle()); },
        after: function (w) { return w.subjectShape.getHandle() === 0; },
    },
    "cp.bodyFree": {act: function (w) { cp.bodyFree(w.subject.getHandle()); }, after: gone},
    "activate() then cp.bodyFree": {
        act: function (w) {
            w.subject.activate();
            cp.bodyFree(w.subject.getHandle());
        },
        after: gone,
    },
};

// The changes that went otherwise than asked, for one context and kind.
function failuresOf(contextName, kindName) {
    var failures = [];
    Object.keys(changes).forEach(function (changeName) {
        var change = changes[changeName];
        var w = world(kindName);
        armed(w, function () { change.act(w); });
        contexts[contextName](w);
        var result = w.result;
        var fine = result === "no exception" ? change.after(w) : change.refused ? change.refused(result) : false;
        // The steps after it meet whatever the lock left.
        for (var i = 0; i < 20; i++) w.space.step(1 / 60);
        if (!fine) failures.push(changeName + " (" + result + ")");
        w.space.destroy();
    });
    return failures.join("; ");
}

Object.keys(contexts).forEach(function (contextName) {
    Object.keys(kinds).forEach(function (kindName) {
        check(contextName + " x " + kindName, failuresOf(contextName, kindName), "");
    });
});
summary("locked calls");

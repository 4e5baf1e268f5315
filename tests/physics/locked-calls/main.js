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
require("../locking-calls.js");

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

// Sleeping is on only where the kind needs it (a sleeping body), so that
// switching it on inside a step meets a body outside the space.
function world(kind) {
    return lockingWorld(kinds[kind], kind === "sleeping" ? 0.2 : undefined);
}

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

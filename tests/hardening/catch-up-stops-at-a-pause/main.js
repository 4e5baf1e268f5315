// A timer due several times in one frame (a frame longer than its
// interval) whose first call pauses its target (pauseTarget of a plain
// object, node.pause() of a running node) or ends it (unscheduled in the
// call, all of its target's, its node's unscheduleAllCallbacks, its node
// removed with cleanup): that frame calls it no more, on the director's
// scheduler (frames of 0.5 s) and on a scheduler the script steps itself
// (by the row's frame); a paused one runs again once its target resumes.
require("../../script-support/check.js");

var FOREVER = 4294967294;
var director = cc.Director.getInstance();
var d = director.getScheduler();
var scene = new cc.Scene();
director.runWithScene(scene);

// A row's target on a scheduler: how its timer is made and ended, and how
// it pauses, resumes and answers whether it is paused.
function plain(sched) {
    var t = {};
    return {
        schedule: function (f, interval, delay) { sched.scheduleCallbackForTarget(t, f, interval, FOREVER, delay, false); },
        pause: function () { sched.pauseTarget(t); },
        resume: function () { sched.resumeTarget(t); },
        isPaused: function () { return sched.isTargetPaused(t); },
        unschedule: function (f) { sched.unscheduleCallbackForTarget(t, f); },
        endAll: function () { sched.unscheduleAllForTarget(t); },
    };
}

function node(sched) {
    var n = new cc.Node();
    n.setScheduler(sched);
    scene.addChild(n);
    return {
        schedule: function (f, interval, delay) { n.schedule(f, interval, FOREVER, delay); },
        pause: function () { n.pause(); },
        resume: function () { n.resume(); },
        isPaused: function () { return sched.isTargetPaused(n); },
        unschedule: function (f) { n.unschedule(f); },
        endAll: function () { n.unscheduleAllCallbacks(); },
        removeWithCleanup: function () { n.removeFromParent(true); },
    };
}

// The three rows, then the endings. `step` is the frame of a
// scheduler the script steps; the director's frames are 0.5 s.
var rows = [
    { name: "a plain object paused by pauseTarget, every 0.25 s", kind: plain, interval: 0.25, delay: 0, step: 0.5,
      stop: function (t) { t.pause(); }, paused: true },
    { name: "a plain object paused by pauseTarget, every frame after 0.25 s", kind: plain, interval: 0, delay: 0.25,
      step: 0.25, stop: function (t) { t.pause(); }, paused: true },
    { name: "a running node paused by node.pause(), every 0.1 s", kind: node, interval: 0.1, delay: 0, step: 0.5,
      stop: function (t) { t.pause(); }, paused: true },
    { name: "a plain object's timer unscheduled in its call", kind: plain, interval: 0.1, delay: 0, step: 0.5,
      stop: function (t, f) { t.unschedule(f); } },
    { name: "a plain object's schedules all ended in its call", kind: plain, interval: 0, delay: 0.25, step: 0.25,
      stop: function (t) { t.endAll(); } },
    { name: "a node's unscheduleAllCallbacks in its call", kind: node, interval: 0.1, delay: 0, step: 0.5,
      stop: function (t) { t.endAll(); } },
    { name: "a node removed with cleanup in its call", kind: node, interval: 0.1, delay: 0, step: 0.5,
      stop: function (t) { t.removeWithCleanup(); } },
];

// Makes the row's timer on the scheduler: its first call stops it, a later
// one notes whether its target was paused then.
function start(row, sched) {
    var t = row.kind(sched);
    var run = { target: t, calls: 0, pausedInALaterCall: false };
    var f = function () {
        if (++run.calls > 1) {
            if (t.isPaused()) run.pausedInALaterCall = true;
            return;
        }
        row.stop(t, f);
    };
    t.schedule(f, row.interval, row.delay);
    return run;
}

function checkStopped(label, row, run) {
    check(label + ": one call in the frame", run.calls, 1);
    check(label + ": no call while paused", run.pausedInALaterCall, false);
    if (row.paused) check(label + ": paused", run.target.isPaused(), true);
}

// A scheduler of the script's, stepped here once the stage runs: the
// frame the timer is made in does not count, the next holds several of its
// intervals.
function onAScriptsScheduler(row) {
    var s = new cc.Scheduler();
    var run = start(row, s);
    s.update(row.step);
    s.update(row.step);
    s.update(row.step);
    checkStopped(row.name + " (a script's scheduler)", row, run);
    if (row.paused) run.target.resume();
    s.update(row.step);
    check(row.name + " (a script's scheduler): runs again once resumed", run.calls > 1, !!row.paused);
}

// The director's scheduler: made in frame 2, called in frame 3.
var frame = 0, runs = [];
d.scheduleUpdateForTarget({ update: function () {
    frame++;
    if (frame === 2) {
        rows.forEach(onAScriptsScheduler);
        runs = rows.map(function (row) { return start(row, d); });
    }
    runs.forEach(function (run, i) {
        var row = rows[i], label = row.name + " (the director's scheduler)";
        if (frame === 6) {
            checkStopped(label, row, run);
            if (row.paused) run.target.resume();
        }
        if (frame === 8) check(label + ": runs again once resumed", run.calls > 1, !!row.paused);
    });
    if (frame === 8) summary("catch-up");
} }, 0, false);

// A target's pause outlives its schedules when a call of its own ended the
// last of them and left it paused; otherwise it goes with the last of them.
// Every schedule form ended every way, inside the target's own call (a
// timer, a one-shot, an update run in the script's update batch), from
// another target's call and from the entry script; then a second schedule
// of the target that stays when the first ends, or one made after the pause
// was kept, ended from outside; and a timer and an update of one target
// that the call of either ends, in either order. Each ending is made with
// the pause before it and, again, with the pause after it (then, with no
// schedule left, the pause changes nothing) followed by a new timer, which
// runs. Each row runs on a scheduler of its own, stepped by an update of the
// director's scheduler, and a one-shot made afterwards tells whether the
// target stayed paused.
require("../../script-support/check.js");

var FOREVER = 4294967294;
var director = cc.Director.getInstance();

function counter() {
    var f = function () { f.calls++; };
    f.calls = 0;
    return f;
}

// A target on the row's scheduler: a running node, or a plain object.
function nodeTarget(s) {
    var node = new cc.Node();
    node.retain();
    node.setScheduler(s);
    node.onEnter();
    return {
        object: node,
        isNode: true,
        pause: function () { node.pause(); },
        resume: function () { node.resume(); },
        timer: function (f) { node.schedule(f, 0); },
        once: function (f) { node.scheduleOnce(f, 0); },
        scheduleUpdate: function () { node.scheduleUpdate(); },
        unscheduleTimer: function (f) { node.unschedule(f); },
        unscheduleUpdate: function () { node.unscheduleUpdate(); },
        done: function () { node.onExit(); node.cleanup(); node.release(); }
    };
}

function plainTarget(s) {
    var t = {};
    return {
        object: t,
        isNode: false,
        pause: function () { s.pauseTarget(t); },
        resume: function () { s.resumeTarget(t); },
        timer: function (f) { s.scheduleCallbackForTarget(t, f, 0); },
        once: function (f) { s.scheduleCallbackForTarget(t, f, 0, 0); },
        scheduleUpdate: function () { s.scheduleUpdateForTarget(t, 0); },
        unscheduleTimer: function (f) { s.unscheduleCallbackForTarget(t, f); },
        unscheduleUpdate: function () { s.unscheduleUpdate(t); },
        done: function () {}
    };
}

// The ways a schedule ends; r is the row under way (its scheduler s, target
// and the form's function f). "running out" is the form's own last call.
var endings = {
    "unschedule": function (r) { r.target.unscheduleTimer(r.f); },
    "unscheduleUpdate": function (r) { r.target.unscheduleUpdate(); },
    "node.unscheduleAllCallbacks": function (r) { r.target.object.unscheduleAllCallbacks(); },
    "unscheduleAllForTarget": function (r) { r.s.unscheduleAllForTarget(r.target.object); },
    "unscheduleAllCallbacks": function (r) { r.s.unscheduleAllCallbacks(); },
    "unscheduleAllCallbacksWithMinPriority": function (r) { r.s.unscheduleAllCallbacksWithMinPriority(0); },
    "unschedule of the key": function (r) { r.s.unschedule("k", r.target.object); },
    "running out": null
};

var everyNodeEnding = ["node.unscheduleAllCallbacks", "unscheduleAllForTarget", "unscheduleAllCallbacks",
                       "unscheduleAllCallbacksWithMinPriority"];
var everyPlainEnding = ["unscheduleAllForTarget", "unscheduleAllCallbacks", "unscheduleAllCallbacksWithMinPriority"];

// Each form schedules r.f for the target; its call numbered `acts` is the
// one that pauses the target and ends the schedule (its last, for a form
// that runs out); `own` ends this schedule alone. A keyed schedule does not
// follow its target's pause: pausing a target with no other schedule changes
// nothing.
var forms = [
    { name: "node.schedule", target: nodeTarget, own: "unschedule", endings: ["unschedule"].concat(everyNodeEnding),
      schedule: function (r) { r.target.object.schedule(r.f, 0); } },
    { name: "node.schedule of two calls", target: nodeTarget, acts: 2, own: "running out",
      endings: ["unschedule", "running out"].concat(everyNodeEnding),
      schedule: function (r) { r.target.object.schedule(r.f, 0, 1); } },
    { name: "node.scheduleOnce", target: nodeTarget, own: "running out",
      endings: ["unschedule", "running out"].concat(everyNodeEnding),
      schedule: function (r) { r.target.object.scheduleOnce(r.f, 0); } },
    { name: "node.scheduleUpdate", target: nodeTarget, own: "unscheduleUpdate",
      endings: ["unscheduleUpdate"].concat(everyNodeEnding),
      schedule: function (r) { r.target.object.update = r.f; r.target.object.scheduleUpdate(); } },
    { name: "node.scheduleUpdateWithPriority", target: nodeTarget, own: "unscheduleUpdate",
      endings: ["unscheduleUpdate"].concat(everyNodeEnding),
      schedule: function (r) { r.target.object.update = r.f; r.target.object.scheduleUpdateWithPriority(5); } },
    { name: "scheduleCallbackForTarget", target: plainTarget, own: "unschedule",
      endings: ["unschedule"].concat(everyPlainEnding),
      schedule: function (r) { r.s.scheduleCallbackForTarget(r.target.object, r.f, 0); } },
    { name: "scheduleCallbackForTarget of one call", target: plainTarget, own: "running out",
      endings: ["unschedule", "running out"].concat(everyPlainEnding),
      schedule: function (r) { r.s.scheduleCallbackForTarget(r.target.object, r.f, 0, 0); } },
    { name: "scheduleUpdateForTarget", target: plainTarget, own: "unscheduleUpdate",
      endings: ["unscheduleUpdate"].concat(everyPlainEnding),
      schedule: function (r) { r.target.object.update = r.f; r.s.scheduleUpdateForTarget(r.target.object, 0); } },
    { name: "keyed schedule", target: plainTarget, keyed: true,
      endings: ["unschedule of the key", "unscheduleAllCallbacks", "unscheduleAllCallbacksWithMinPriority"],
      schedule: function (r) { r.s.schedule(r.f, r.target.object, 0, FOREVER, 0, false, "k"); } },
    { name: "keyed schedule of one call", target: plainTarget, keyed: true, endings: ["running out"],
      schedule: function (r) { r.s.schedule(r.f, r.target.object, 0, 0, 0, false, "k"); } }
];

// Where the pause and the ending are made.
var INSIDE = "in the target's own call", OTHER = "in another target's call", ENTRY = "in the entry script";

// The ways a second schedule, a timer of another function, is ended from
// outside after the first ended inside its own call.
var secondEndings = {
    "unschedule": function (r) { r.target.unscheduleTimer(r.g); },
    "node.unscheduleAllCallbacks": endings["node.unscheduleAllCallbacks"],
    "unscheduleAllForTarget": endings.unscheduleAllForTarget,
    "unscheduleAllCallbacks": endings.unscheduleAllCallbacks,
    "unscheduleAllCallbacksWithMinPriority": endings.unscheduleAllCallbacksWithMinPriority
};

// A target with a timer and an update, paused in the call of one of them
// (the update's runs in the script's update batch), which then ends both in
// the order given: the running one first or last.
var pairParts = {
    "the timer": function (r) { r.target.unscheduleTimer(r.timerFunction); },
    "the update": function (r) { r.target.unscheduleUpdate(); }
};

function pairForm(target, runs) {
    return { name: (target === nodeTarget ? "a node's" : "a plain target's") + " timer and update, in the call of " +
                   runs,
             target: target,
             schedule: function (r) {
                 r.timerFunction = runs === "the timer" ? r.f : counter();
                 r.target.object.update = runs === "the update" ? r.f : counter();
                 r.target.timer(r.timerFunction);
                 r.target.scheduleUpdate();
             } };
}

var PAUSE_AFTER = ", paused after the ending";

var rows = [];
[nodeTarget, plainTarget].forEach(function (target) {
    ["the timer", "the update"].forEach(function (runs) {
        var form = pairForm(target, runs);
        [["the timer", "the update"], ["the update", "the timer"]].forEach(function (order) {
            rows.push({ name: form.name + ", ending " + order.join(" then "), form: form, order: order,
                        where: INSIDE, kept: true });
            rows.push({ name: form.name + ", ending " + order.join(" then ") + PAUSE_AFTER, form: form,
                        order: order, where: INSIDE, pauseAfter: true, kept: false });
        });
    });
});
forms.forEach(function (form) {
    form.endings.forEach(function (ending) {
        var places = ending === "running out" ? [INSIDE] : [INSIDE, OTHER, ENTRY];
        places.forEach(function (where) {
            rows.push({ name: form.name + " ended by " + ending + " " + where, form: form, ending: ending,
                        where: where, kept: where === INSIDE && !form.keyed });
            // A form that runs out ends after its call: a pause in that call comes before the end.
            if (ending === "running out") return;
            rows.push({ name: form.name + " ended by " + ending + " " + where + PAUSE_AFTER, form: form,
                        ending: ending, where: where, pauseAfter: true, kept: false });
        });
    });
    if (form.keyed) return;
    // The first ends in its own call; the second, made before (it stays, and
    // the pause with it) or after (the pause was kept), ends from outside.
    ["made before", "made after"].forEach(function (when) {
        Object.keys(secondEndings).forEach(function (second) {
            if (second === "node.unscheduleAllCallbacks" && form.target !== nodeTarget) return;
            rows.push({ name: form.name + " ended by " + form.own + " in its own call, a timer " + when +
                              " ended by " + second + " from outside",
                        form: form, ending: form.own, where: INSIDE, second: second, secondMadeBefore:
                        when === "made before", kept: false });
        });
    });
});

// After each step of the row's scheduler: by the fifth the first ending was
// made, and the second is; the sixth asks and makes the one-shot, the tenth
// checks that it waited (or ran) and resumes, the fourteenth checks that it
// ran once.
function start(row) {
    var s = new cc.Scheduler();
    s.retain();
    var r = { s: s, target: row.form.target(s), calls: 0, acted: false, probe: counter(), g: counter(),
              later: counter() };
    var isPaused = function () { return s.isTargetPaused(r.target.object); };
    var act = function () {
        if (!row.pauseAfter) r.target.pause();
        var end = row.order ? function () { row.order.forEach(function (part) { pairParts[part](r); }); }
                            : endings[row.ending];
        if (end) end(r);
        if (row.pauseAfter) {
            r.target.pause();
            r.target.timer(r.later);
        }
        r.pausedAfter = isPaused();
        r.acted = true;
    };
    r.f = function () {
        r.calls++;
        if (row.where === INSIDE && r.calls === (row.form.acts || 1)) act();
    };
    r.isPaused = isPaused;
    if (row.where === OTHER) { // scheduled first: it runs before the target's calls
        s.scheduleCallbackForTarget({}, function () { if (!r.acted) act(); }, 0);
    }
    row.form.schedule(r);
    if (row.second && row.secondMadeBefore) r.target.timer(r.g);
    if (row.where === ENTRY) act();
    return r;
}

function step(row, r, n) {
    var name = row.name;
    if (n === 5) {
        check(name + ": the first ending was made", r.acted, true);
        if (row.ending !== "running out") {
            // The pause stays when it is kept, and with a schedule left.
            check(name + ": paused right after the ending", r.pausedAfter,
                  row.where === INSIDE && !row.form.keyed && !row.pauseAfter);
        }
        if (row.second) {
            if (!row.secondMadeBefore) r.target.timer(r.g);
            secondEndings[row.second](r);
        }
    }
    if (n === 6) {
        check(name + ": isTargetPaused after the ending", r.isPaused(), row.kept);
        if (row.pauseAfter) check(name + ": the timer made after the pause runs", r.later.calls > 0, true);
        r.target.once(r.probe);
    }
    if (n === 10) {
        check(name + ": a one-shot made afterwards " + (row.kept ? "waits" : "runs"), r.probe.calls === 0, row.kept);
        r.target.resume();
    }
    if (n === 14) {
        check(name + ": the one-shot ran once", r.probe.calls, 1);
        check(name + ": resumed", r.isPaused(), false);
        r.target.done();
        r.s.release();
    }
}

var running = rows.map(start);
var n = 0;
director.getScheduler().scheduleUpdateForTarget({ update: function () {
    if (++n > 14) return;
    rows.forEach(function (row, i) {
        running[i].s.update(0.1);
        step(row, running[i], n);
    });
    if (n === 14) summary("kept pause, " + rows.length + " rows");
} }, 0, false);

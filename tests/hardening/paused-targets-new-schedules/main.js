// A schedule made for a paused target starts paused and runs once the
// target resumes, whatever it is (a plain object or a node), whatever is
// made (a timer of another function, an update, a one-shot scheduling
// itself again), from one of the target's calls or not, and after a call of
// its own ended all its schedules (unscheduleAllForTarget, or its last
// one-shot run out); isTargetPaused says so all along. A pause outside any
// call of the target goes with its last schedule, as before.
require("../../script-support/check.js");

var director = cc.Director.getInstance();
var d = director.getScheduler();
var scene = new cc.Scene();
director.runWithScene(scene);

function counter() {
    var f = function () { f.calls++; };
    f.calls = 0;
    return f;
}

// How a row's target is asked whether it is paused, and resumed: a plain
// object through the scheduler, a node as a node.
function plain(t, row) {
    row.isPaused = function () { return d.isTargetPaused(t); };
    row.resume = function () { d.resumeTarget(t); };
    return row;
}

function asNode(node, row) {
    row.isPaused = function () { return d.isTargetPaused(node); };
    row.resume = function () { node.resume(); };
    return row;
}

function runningNode() {
    var node = new cc.Node();
    scene.addChild(node);
    return node;
}

// Each row's make(), in the second frame (the stage runs by then), schedules
// what pauses its target and makes the probe (a function or an update whose
// calls count), at once or in the target's first calls; later(), when
// given, runs in the sixth frame, outside any call of the target.
var rows = [
    { name: "a one-shot pauses its target and schedules another function", make: function () {
        var t = {}, g = counter();
        d.scheduleCallbackForTarget(t, function () { d.pauseTarget(t); d.scheduleCallbackForTarget(t, g, 0); }, 0, 0);
        return plain(t, { probe: g });
    } },
    { name: "a repeating timer pauses its target and schedules another function", make: function () {
        var t = {}, g = counter(), first = true;
        d.scheduleCallbackForTarget(t, function () {
            if (!first) return;
            first = false;
            d.pauseTarget(t);
            d.scheduleCallbackForTarget(t, g, 0);
        }, 0);
        return plain(t, { probe: g });
    } },
    { name: "a one-shot pauses its target and schedules its update", make: function () {
        var t = {}, g = counter();
        t.update = g;
        d.scheduleCallbackForTarget(t, function () { d.pauseTarget(t); d.scheduleUpdateForTarget(t, 0, false); }, 0, 0);
        return plain(t, { probe: g });
    } },
    { name: "a one-shot pauses, unschedules all and schedules itself again", make: function () {
        var t = {}, probe = { calls: 0 }, first = true;
        var once = function () {
            if (!first) {
                probe.calls++;
                return;
            }
            first = false;
            d.pauseTarget(t);
            d.unscheduleAllForTarget(t);
            d.scheduleCallbackForTarget(t, once, 0, 0);
        };
        d.scheduleCallbackForTarget(t, once, 0, 0);
        return plain(t, { probe: probe });
    } },
    { name: "a one-shot made before a timer pauses, unschedules all and schedules another function", make: function () {
        var t = {}, g = counter();
        d.scheduleCallbackForTarget(t, function () {
            d.pauseTarget(t);
            d.unscheduleAllForTarget(t);
            d.scheduleCallbackForTarget(t, g, 0);
        }, 0, 0);
        d.scheduleCallbackForTarget(t, function () {}, 0);
        return plain(t, { probe: g });
    } },
    { name: "a paused target with a timer is given another function", make: function () {
        var t = {}, g = counter();
        d.scheduleCallbackForTarget(t, function () {}, 0);
        d.pauseTarget(t);
        d.scheduleCallbackForTarget(t, g, 0);
        return plain(t, { probe: g });
    } },
    { name: "a target paused by its last one-shot gets another function later", make: function () {
        var t = {}, g = counter();
        d.scheduleCallbackForTarget(t, function () { d.pauseTarget(t); }, 0, 0);
        return plain(t, { probe: g, later: function () { d.scheduleCallbackForTarget(t, g, 0); } });
    } },
    { name: "a target paused by its last one-shot gets its update later", make: function () {
        var t = {}, g = counter();
        t.update = g;
        d.scheduleCallbackForTarget(t, function () { d.pauseTarget(t); }, 0, 0);
        return plain(t, { probe: g, later: function () { d.scheduleUpdateForTarget(t, 0, false); } });
    } },
    { name: "a node's one-shot pauses the node and schedules another function", make: function () {
        var node = runningNode(), g = counter();
        node.scheduleOnce(function () { node.pause(); node.schedule(g, 0); }, 0);
        return asNode(node, { probe: g });
    } },
    { name: "a node's one-shot made before a timer pauses it, unschedules all and schedules another function",
      make: function () {
        var node = runningNode(), g = counter();
        node.scheduleOnce(function () { node.pause(); node.unscheduleAllCallbacks(); node.schedule(g, 0); }, 0);
        node.schedule(function () {}, 0);
        return asNode(node, { probe: g });
    } },
    { name: "a node paused by its last one-shot schedules its update later", make: function () {
        var node = runningNode(), g = counter();
        node.update = g;
        node.scheduleOnce(function () { node.pause(); }, 0);
        return asNode(node, { probe: g, later: function () { node.scheduleUpdate(); } });
    } },
];

// Frames 7 to 11: nothing runs while paused; frame 11: every target
// resumes; frames 11 to 15: everything made runs.
var frame = 0, made = [];
d.scheduleUpdateForTarget({ update: function () {
    frame++;
    if (frame === 2) made = rows.map(function (row) { return row.make(); });
    made.forEach(function (m, i) {
        var name = rows[i].name;
        if (frame === 6 && m.later) m.later();
        if (frame === 7) m.before = m.probe.calls;
        if (frame === 11) {
            check(name + ": nothing runs while paused", m.probe.calls - m.before, 0);
            check(name + ": isTargetPaused", m.isPaused(), true);
            m.resume();
            m.before = m.probe.calls;
        }
        if (frame === 15) {
            check(name + ": runs once resumed", m.probe.calls > m.before, true);
            check(name + ": resumed", m.isPaused(), false);
        }
    });
    if (frame === 15) summary("paused targets");
} }, -1, false);

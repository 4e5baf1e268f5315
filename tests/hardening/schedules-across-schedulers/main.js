// Every way a script schedules, on the director's scheduler and on one it
// drives, ended every way: each callback runs once a frame on the scheduler
// it belongs to, ending it on one scheduler leaves the other's running, and
// nothing a scheduler still holds is freed under it.
require("../../script-support/check.js");

var FOREVER = 4294967294;
var director = cc.Director.getInstance();
var d = director.getScheduler();
var s2 = new cc.Scheduler();
s2.retain();
var where = "d";
var driver = { update: function (dt) { where = "s2"; s2.update(dt); where = "d"; } };
d.scheduleUpdateForTarget(driver, 0, false);
var scene = new cc.Scene();
director.runWithScene(scene);

// A function that counts its calls on each scheduler, and a target whose
// update does.
function counter() {
    var f = function () { f.calls[where]++; };
    f.calls = { d: 0, s2: 0 };
    return f;
}
function updater() {
    var target = { calls: { d: 0, s2: 0 } };
    target.update = function () { target.calls[where]++; };
    return target;
}
function runningNode(scheduler) {
    var node = new cc.Node();
    if (scheduler) node.setScheduler(scheduler);
    scene.addChild(node);
    return node;
}

// Each row's make() schedules and answers where its probes run
// (on: [[probe, "d" | "s2"]]), how the row ends (end) and where each probe
// runs afterwards (then: [[probe, "d" | "s2" | null for nowhere]]).
var rows = [
    { name: "node timer, update and once on the director's scheduler", make: function () {
        var node = runningNode(), f = counter(), once = counter();
        node.schedule(f, 0);
        node.scheduleOnce(once, 0);
        node.calls = { d: 0, s2: 0 };
        node.update = function () { node.calls[where]++; };
        node.scheduleUpdate();
        return { on: [[f, "d"], [node, "d"]], end: function () {
            check("scheduleOnce ran once", once.calls.d + once.calls.s2, 1);
            node.unschedule(f);
            node.unscheduleUpdate();
        }, then: [[f, null], [node, null]] };
    } },
    { name: "node on the driven scheduler, unscheduleAllCallbacks", make: function () {
        var node = runningNode(s2), f = counter();
        node.schedule(f, 0);
        node.calls = { d: 0, s2: 0 };
        node.update = function () { node.calls[where]++; };
        node.scheduleUpdate();
        return { on: [[f, "s2"], [node, "s2"]], end: function () { node.unscheduleAllCallbacks(); },
                 then: [[f, null], [node, null]] };
    } },
    { name: "node moved after scheduling, then scheduled again", make: function () {
        var node = runningNode(), f = counter();
        node.calls = { d: 0, s2: 0 };
        node.update = function () { node.calls[where]++; };
        node.schedule(f, 0);
        node.scheduleUpdate();
        node.setScheduler(s2);
        node.schedule(f, 0);
        node.scheduleUpdate();
        return { on: [[f, "s2"], [node, "s2"]], end: function () { node.unschedule(f); node.unscheduleUpdate(); },
                 then: [[f, null], [node, null]] };
    } },
    { name: "node moved after scheduling leaves its schedules behind, and cleans up", make: function () {
        var node = runningNode(), f = counter(), g = counter();
        node.schedule(f, 0);
        node.setScheduler(s2);
        node.schedule(g, 0);
        return { on: [[f, null], [g, "s2"]], end: function () { node.removeFromParent(true); },
                 then: [[f, null], [g, null]] };
    } },
    { name: "node whose native dies without a cleanup", make: function () {
        var node = runningNode(s2), f = counter(), keyed = counter();
        node.schedule(f, 0);
        d.schedule(keyed, node, 0, FOREVER, 0, false, "k");
        return { on: [[f, "s2"], [keyed, "d"]], end: function () {
            node.removeFromParent(false);
            check("the native is gone", thrown(function () { node.getTag(); }).indexOf("Invalid Native Object") >= 0,
                  true);
            check("its wrappers went with it", s2.isTargetPaused(node) || d.isTargetPaused(node), false);
        }, then: [[f, null], [keyed, null]] };
    } },
    { name: "an update replaced and scheduled again", make: function () {
        var node = runningNode(), first = counter(), second = counter();
        node.update = first;
        node.scheduleUpdate();
        node.update = second;
        node.scheduleUpdate();
        return { on: [[first, null], [second, "d"]], end: function () { node.unscheduleUpdate(); },
                 then: [[second, null]] };
    } },
    { name: "a target's update replaced and scheduled again", make: function () {
        var target = {}, first = counter(), second = counter();
        target.update = first;
        d.scheduleUpdateForTarget(target, 0, false);
        target.update = second;
        d.scheduleUpdateForTarget(target, 5, false);
        return { on: [[first, null], [second, "d"]], end: function () { d.unscheduleUpdate(target); },
                 then: [[second, null]] };
    } },
    { name: "one target's update on both, unscheduleUpdate on one", make: function () {
        var target = updater();
        d.scheduleUpdateForTarget(target, 0, false);
        s2.scheduleUpdateForTarget(target, 0, false);
        return { on: [[target, "both"]], end: function () { d.unscheduleUpdate(target); }, then: [[target, "s2"]] };
    } },
    { name: "one target's timer on both, unscheduleCallbackForTarget on one", make: function () {
        var target = {}, f = counter();
        d.scheduleCallbackForTarget(target, f, 0);
        s2.scheduleCallbackForTarget(target, f, 0);
        return { on: [[f, "both"]], end: function () { s2.unscheduleCallbackForTarget(target, f); },
                 then: [[f, "d"]] };
    } },
    { name: "a keyed timer on both, unschedule on one", make: function () {
        var target = {}, f = counter();
        d.schedule(f, target, 0, FOREVER, 0, false, "k");
        s2.schedule(f, target, 0, FOREVER, 0, false, "k");
        return { on: [[f, "both"]], end: function () { d.unschedule("k", target); }, then: [[f, "s2"]] };
    } },
    { name: "a node's object scheduled on both, unscheduleAllForTarget on one", make: function () {
        var node = runningNode(), f = counter(), target = updater();
        d.scheduleCallbackForTarget(node, f, 0);
        s2.scheduleCallbackForTarget(node, f, 0);
        d.scheduleUpdateForTarget(target, 0, false);
        s2.scheduleUpdateForTarget(target, 0, false);
        return { on: [[f, "both"], [target, "both"]], end: function () {
            d.unscheduleAllForTarget(node);
            s2.unscheduleAllForTarget(target);
        }, then: [[f, "s2"], [target, "d"]] };
    } },
    { name: "unscheduleAllCallbacks of the driven scheduler", make: function () {
        var target = updater(), f = counter();
        d.scheduleUpdateForTarget(target, 0, false);
        s2.scheduleUpdateForTarget(target, 0, false);
        d.scheduleCallbackForTarget(target, f, 0);
        s2.scheduleCallbackForTarget(target, f, 0);
        return { on: [[target, "both"], [f, "both"]], end: function () { s2.unscheduleAllCallbacks(); },
                 then: [[target, "d"], [f, "d"]] };
    } },
    { name: "paused on one scheduler, running on the other", make: function () {
        var target = {}, f = counter();
        d.scheduleCallbackForTarget(target, f, 0);
        s2.scheduleCallbackForTarget(target, f, 0);
        return { on: [[f, "both"]], end: function () {
            s2.pauseTarget(target);
            check("paused where asked", s2.isTargetPaused(target) && !d.isTargetPaused(target), true);
        }, then: [[f, "d"]] };
    } },
];

function runsOn(probe) { return { d: probe.calls.d, s2: probe.calls.s2 }; }

// Two frames of calls since the snapshot: two on each scheduler the probe
// runs on, none on the other.
function checkRuns(row, pairs, before, label) {
    pairs.forEach(function (pair, index) {
        var probe = pair[0], want = pair[1], was = before[index];
        var got = { d: probe.calls.d - was.d, s2: probe.calls.s2 - was.s2 };
        var expected = { d: want === "d" || want === "both" ? 2 : 0, s2: want === "s2" || want === "both" ? 2 : 0 };
        check(row.name + ", " + label + " " + index, JSON.stringify(got), JSON.stringify(expected));
    });
}

// Row i takes frames 7i + 1 .. 7i + 7: made in the first, counted from the
// third to the fifth, ended in the fifth and counted again until the
// seventh. This timer was scheduled first: in a frame it runs after every
// per-frame update (the driven scheduler's too) and before the rows' timers.
var frame = 0, current = null, before = null;
d.scheduleCallbackForTarget({}, function () {
    frame++;
    var row = rows[Math.floor((frame - 1) / 7)], step = (frame - 1) % 7;
    if (!row) {
        if (frame === rows.length * 7 + 1) {
            d.unscheduleUpdate(driver);
            s2.release(); // the wrappers still on it hold it until the end
            garbageCollect();
            summary("schedules across schedulers");
        }
        return;
    }
    if (step === 0) current = row.make();
    if (step === 2) before = current.on.map(function (pair) { return runsOn(pair[0]); });
    if (step === 4) {
        checkRuns(row, current.on, before, "before the end");
        before = current.then.map(function (pair) { return runsOn(pair[0]); });
        current.end();
        garbageCollect();
    }
    if (step === 6) checkRuns(row, current.then, before, "after the end");
}, 0, FOREVER, 0, false);

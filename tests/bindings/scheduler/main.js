require("../../script-support/check.js");

var FOREVER = 4294967294;
function counter() {
    var f = function (dt) { f.n++; f.thisValues.push(this); };
    f.n = 0;
    f.thisValues = [];
    return f;
}
function steps(scheduler, count, dt) { for (var i = 0; i < count; i++) scheduler.update(dt); }

// ---- the generated functions of a scheduler of its own ----
var s = new cc.Scheduler();
check("a new scheduler", s instanceof cc.Scheduler, true);
s.setTimeScale(0.5);
check("setTimeScale", s.getTimeScale(), 0.5);
checkThrows("setTimeScale with a word", function () { s.setTimeScale("abc"); },
            "js_cocos2dx_Scheduler_setTimeScale : Error processing arguments");
check("the scale is kept", s.getTimeScale(), 0.5);
s.setTimeScale(1);
checkThrows("update without a time", function () { s.update(); },
            "js_cocos2dx_Scheduler_update : wrong number of arguments: 0, was expecting 1");
var queued = counter();
s.performFunctionInCocosThread(queued);
check("a handed-over function waits for the update", queued.n, 0);
s.update(0);
check("it runs at the next update", queued.n, 1);
check("with the scheduler as this", queued.thisValues[0], s);
s.update(0);
check("and only once", queued.n, 1);
s.performFunctionInCocosThread(5);
s.update(0);
check("a value that is no function queues nothing", queued.n, 1);

// ---- timers for a target: interval, repeat, delay ----
var t = {};
var every = counter(), thrice = counter(), late = counter(), slow = counter();
s.scheduleCallbackForTarget(t, every, 0);
s.scheduleCallbackForTarget(t, thrice, 0, 2);
s.scheduleCallbackForTarget(t, late, 0, 0, 0.25);
s.scheduleCallbackForTarget(t, slow, 0.25, FOREVER);
steps(s, 6, 0.1);
check("every frame but the first", every.n, 5);
check("repeat 2 is three calls", thrice.n, 3);
check("once after the delay", late.n, 1);
check("every 0.25 s", slow.n, 2);
check("the target is this", every.thisValues[0], t);
s.scheduleCallbackForTarget(t, every, 0);
s.update(0.1);
check("scheduling again reuses the wrapper: one call a tick", every.n, 6);
s.scheduleCallbackForTarget(t, thrice, 0, 0);
steps(s, 2, 0.1);
check("an ended timer's wrapper is used again", thrice.n, 4);

var selfish = counter();
var quitter = function () { quitter.n++; s.unscheduleCallbackForTarget(t, quitter); };
quitter.n = 0;
s.scheduleCallbackForTarget(t, quitter, 0);
steps(s, 4, 0.1);
check("a callback that unschedules itself ran once", quitter.n, 1);

s.pauseTarget(t);
check("isTargetPaused after pauseTarget", s.isTargetPaused(t), true);
var before = every.n;
steps(s, 2, 0.1);
check("a paused target is not called", every.n, before);
s.resumeTarget(t);
steps(s, 1, 0.1);
check("resumed", every.n, before + 1);
s.unscheduleAllForTarget(t);
steps(s, 2, 0.1);
check("unscheduleAllForTarget", every.n, before + 1);
check("a target without wrappers is not paused", s.isTargetPaused(t), false);

// ---- a timer that is no function, or that throws, costs the others nothing ----
var faulty = {}, after = counter();
var throwing = function () { throwing.n++; throw new Error("from a scheduled timer"); };
throwing.n = 0;
s.scheduleCallbackForTarget(faulty, 5);
s.scheduleCallbackForTarget(faulty, throwing);
s.scheduleCallbackForTarget(faulty, after);
check("a script's own update sees no exception", thrown(function () { steps(s, 3, 0.1); }), "no exception");
check("the throwing timer is called each time", throwing.n, 2);
check("the timer after the faulty ones runs", after.n, 2);
s.unscheduleAllForTarget(faulty);

// ---- per-frame updates and the min-priority rule ----
function updater(name) { return { n: 0, update: function (dt) { this.n++; } }; }
var low = updater(), high = updater(), timerTarget = {};
var timer = counter();
s.scheduleUpdateForTarget(low, -5);
s.scheduleUpdateForTarget(high, 10);
s.scheduleCallbackForTarget(timerTarget, timer, 0);
steps(s, 2, 0.1);
check("updates run every frame", low.n + high.n, 4);
s.unscheduleAllCallbacksWithMinPriority(0);
steps(s, 2, 0.1);
check("an update below the minimum stays", low.n, 4);
check("an update at or above it goes", high.n, 2);
check("every timer goes", timer.n, 1);
low.update = function () { this.n += 10; };
s.update(0.1);
check("the update method is looked up at each call", low.n, 14);
s.unscheduleUpdate(low);
s.update(0.1);
check("unscheduleUpdate", low.n, 14);
var noUpdate = {};
s.scheduleUpdateForTarget(noUpdate);
s.update(0.1);
check("a target without update is called for nothing", Object.keys(noUpdate).length, 0);
var bad = {};
Object.defineProperty(bad, "update", { get: function () { throw new Error("no update here"); } });
checkThrows("a failed read of update fails the call", function () { s.scheduleUpdateForTarget(bad); },
            "no update here");

// ---- another scheduler keeps its own wrappers ----
var other = new cc.Scheduler(), otherTarget = {}, otherTimer = counter();
other.scheduleCallbackForTarget(otherTarget, otherTimer, 0);
s.unscheduleAllCallbacks();
steps(other, 3, 0.1);
check("unscheduleAllCallbacks leaves another scheduler's timers", otherTimer.n, 2);

// ---- the keyed form: found again after the collector moved things ----
var keyTarget = { name: "keyed" };
var keyed = counter();
s.schedule(keyed, keyTarget, 0, FOREVER, 0, false, "k");
var junk = [];
for (var i = 0; i < 20000; i++) junk.push({ i: i });
junk = null;
garbageCollect();
steps(s, 3, 0.1);
check("a keyed schedule runs with its target as this", keyed.n === 2 && keyed.thisValues[0] === keyTarget, true);
s.unschedule("k", {});
s.update(0.1);
check("another object does not reach it", keyed.n, 3);
s.unschedule("k", keyTarget);
s.update(0.1);
check("its own target does", keyed.n, 3);

// ---- targets that share one function keep their own timers ----
var shared = counter(), sharers = [{}, {}, {}];
sharers.forEach(function (target) { s.scheduleCallbackForTarget(target, shared, 0); });
junk = [];
for (var i = 0; i < 20000; i++) junk.push({ i: i });
junk = null;
garbageCollect();
s.unscheduleCallbackForTarget(sharers[1], shared);
steps(s, 2, 0.1);
check("unscheduling one target of a shared function leaves the others",
      shared.n === 2 && shared.thisValues.indexOf(sharers[1]) < 0, true);
sharers.forEach(function (target) { s.unscheduleAllForTarget(target); });

// ---- messages ----
checkThrows("schedule with one argument", function () { s.schedule(keyed); },
            "js_CCScheduler_schedule : wrong number of arguments: 1, was expecting at least 2");
checkThrows("unschedule with one argument", function () { s.unschedule("k"); },
            "js_CCScheduler_unscheduleCallbackForTarget : wrong number of arguments: 1, was expecting 2");
checkThrows("a number as target", function () { s.scheduleCallbackForTarget(5, keyed); },
            "Error processing arguments");
checkThrows("scheduleUpdateForTarget without arguments", function () { s.scheduleUpdateForTarget(); },
            "js_CCScheduler_scheduleUpdateForTarget : wrong number of arguments: 0, was expecting at least 1");
checkThrows("isTargetPaused on a plain object", function () { s.isTargetPaused.call({}, t); },
            "Invalid Native Object");
checkThrows("unscheduleUpdate on a plain object", function () { s.unscheduleUpdate.call({}, t); },
            "Invalid Native Object");
checkThrows("min priority from a word", function () { s.unscheduleAllCallbacksWithMinPriority("x"); },
            "Error processing arguments");
checkThrows("unscheduleAllCallbacks with an argument", function () { s.unscheduleAllCallbacks(1); },
            "js_cocos2dx_CCScheduler_unscheduleAll : wrong number of arguments: 1, was expecting 0");

// ---- the node functions ----
var node = new cc.Node();
checkThrows("node.schedule without arguments", function () { node.schedule(); },
            "js_CCNode_schedule : wrong number of arguments: 0, was expecting at least 1");
checkThrows("node.scheduleUpdate with one", function () { node.scheduleUpdate(1); },
            "js_cocos2dx_CCNode_scheduleUpdate : wrong number of arguments: 1, was expecting 0");
checkThrows("node.pause with one", function () { node.pause(1); },
            "js_cocos2dx_Node_pause : wrong number of arguments: 1, was expecting 0");
checkThrows("pause on a plain object", function () { cc.Node.prototype.pause.call({}); },
            "js_cocos2dx_Node_pause : Invalid Native Object");
checkThrows("unscheduleUpdate on a plain object", function () { cc.Node.prototype.unscheduleUpdate.call({}); },
            "Invalid Native Object");
check("unschedule with a second argument ignores it", node.unschedule(1, 2), undefined);

var stage = new cc.Node();
stage.retain(); // no director holds it
stage.onEnter();
var ticks = counter(), once = counter(), fifth = counter();
var nodeThrower = function () { nodeThrower.n++; throw new Error("from a node's timer"); };
nodeThrower.n = 0;
var keyedThrower = function () { keyedThrower.n++; throw new Error("from a keyed timer"); };
keyedThrower.n = 0;
node.getScheduler().schedule(keyedThrower, node, 0, FOREVER, 0, false, "throws");
node.schedule(7);
node.schedule(nodeThrower);
node.schedule(ticks);
node.schedule(ticks);
node.scheduleOnce(once, 0);
node.schedule(fifth, 0, 0, 0, "key");
stage.addChild(node);
var unkept = cc.EventListenerCustom.create("never", function () {});
var frames = 0;
node.update = function () {
    frames++;
    if (frames === 4) {
        check("a node's timer runs every frame once on stage, one wrapper", ticks.n >= 2 && ticks.n <= 3, true);
        check("scheduleOnce ran once", once.n, 1);
        check("the throwing timers before them ran as often", nodeThrower.n === ticks.n && keyedThrower.n === ticks.n,
              true);
        check("five arguments schedule the timer, the key ignored", fifth.n, 1);
        check("the nodes that kept the shared timer alone run it", sharedTick.n > 0 &&
              sharedTick.thisValues.every(function (self) { return self === crowd[0] || self === crowd[3]; }), true);
        check("the node is this", ticks.thisValues[0], node);
        checkThrows("a listener that nothing kept is gone after its frame", function () { unkept.isEnabled(); },
                    "js_cocos2dx_EventListener_isEnabled : Invalid Native Object");
        node.unschedule(ticks);
        var seen = ticks.n;
        node.scheduleOnce(function () {
            check("unschedule stopped the timer", ticks.n, seen);
            node.unscheduleAllCallbacks();
            node.getScheduler().unschedule("throws", node);
            summary("scheduler bindings");
            stage.onExit();
            stage.release();
        }, 0);
    }
};
// Running nodes that share one function: unschedule and
// unscheduleAllCallbacks take only the node's own timer.
var sharedTick = counter(), crowd = [];
for (var i = 0; i < 4; i++) {
    crowd.push(new cc.Node());
    crowd[i].schedule(sharedTick);
    stage.addChild(crowd[i]);
}
crowd[1].unschedule(sharedTick);
crowd[2].unscheduleAllCallbacks();
node.scheduleUpdate();

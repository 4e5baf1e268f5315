// Every scheduling function called with one argument too few and one too
// many: each throws naming the call and what it takes, or takes effect with
// what is extra ignored. None does nothing without a word.
require("../../script-support/check.js");

var FOREVER = 4294967294;
var s = new cc.Scheduler();
s.retain();
var node = new cc.Node();
node.retain();
node.setScheduler(s);
node.onEnter(); // running, so that its schedules are not paused
function counter() {
    var f = function () { f.n++; };
    f.n = 0;
    return f;
}
function frames(count) { for (var i = 0; i < count; i++) s.update(0.1); }

// Calls that throw: [call, message].
function expecting(name, count, expected) {
    return name + " : wrong number of arguments: " + count + ", was expecting " + expected;
}
var target = {};
var throwing = [
    ["node.schedule()", function () { node.schedule(); }, expecting("js_CCNode_schedule", 0, "at least 1")],
    ["node.scheduleOnce()", function () { node.scheduleOnce(); }, expecting("js_CCNode_scheduleOnce", 0, "at least 1")],
    ["node.unschedule()", function () { node.unschedule(); }, expecting("js_CCNode_unschedule", 0, "at least 1")],
    ["node.scheduleUpdate(1)", function () { node.scheduleUpdate(1); },
     expecting("js_cocos2dx_CCNode_scheduleUpdate", 1, 0)],
    ["node.scheduleUpdateWithPriority()", function () { node.scheduleUpdateWithPriority(); },
     expecting("js_cocos2dx_CCNode_scheduleUpdateWithPriority", 0, 1)],
    ["node.scheduleUpdateWithPriority(1, 2)", function () { node.scheduleUpdateWithPriority(1, 2); },
     expecting("js_cocos2dx_CCNode_scheduleUpdateWithPriority", 2, 1)],
    ["node.unscheduleUpdate(1)", function () { node.unscheduleUpdate(1); },
     expecting("js_cocos2dx_CCNode_unscheduleUpdate", 1, 0)],
    ["node.unscheduleAllCallbacks(1)", function () { node.unscheduleAllCallbacks(1); },
     expecting("js_cocos2dx_CCNode_unscheduleAllCallbacks", 1, 0)],
    ["node.pause(1)", function () { node.pause(1); }, expecting("js_cocos2dx_Node_pause", 1, 0)],
    ["node.resume(1)", function () { node.resume(1); }, expecting("js_cocos2dx_Node_resume", 1, 0)],
    ["s.schedule(f)", function () { s.schedule(counter()); }, expecting("js_CCScheduler_schedule", 1, "at least 2")],
    ["s.scheduleCallbackForTarget(t)", function () { s.scheduleCallbackForTarget(target); },
     expecting("js_CCScheduler_scheduleCallbackForTarget", 1, "at least 2")],
    ["s.scheduleUpdateForTarget()", function () { s.scheduleUpdateForTarget(); },
     expecting("js_CCScheduler_scheduleUpdateForTarget", 0, "at least 1")],
    ["s.unschedule(k)", function () { s.unschedule("k"); },
     expecting("js_CCScheduler_unscheduleCallbackForTarget", 1, 2)],
    ["s.unschedule(k, t, 3)", function () { s.unschedule("k", target, 3); },
     expecting("js_CCScheduler_unscheduleCallbackForTarget", 3, 2)],
    ["s.unscheduleCallbackForTarget(t)", function () { s.unscheduleCallbackForTarget(target); },
     expecting("js_CCScheduler_unscheduleCallbackForTarget", 1, 2)],
    ["s.unscheduleCallbackForTarget(t, f, 3)", function () { s.unscheduleCallbackForTarget(target, counter(), 3); },
     expecting("js_CCScheduler_unscheduleCallbackForTarget", 3, 2)],
    ["s.unscheduleAllCallbacks(1)", function () { s.unscheduleAllCallbacks(1); },
     expecting("js_cocos2dx_CCScheduler_unscheduleAll", 1, 0)],
    ["s.unscheduleAllCallbacksWithMinPriority()", function () { s.unscheduleAllCallbacksWithMinPriority(); },
     expecting("js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority", 0, 1)],
    ["s.unscheduleAllCallbacksWithMinPriority(1, 2)", function () { s.unscheduleAllCallbacksWithMinPriority(1, 2); },
     expecting("js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority", 2, 1)],
];
var oneTarget = ["unscheduleUpdate", "unscheduleAllForTarget", "pauseTarget", "resumeTarget", "isTargetPaused"];
oneTarget.forEach(function (name) {
    var native = (name === "isTargetPaused" ? "js_cocos2dx_CCScheduler_" : "js_CCScheduler_") + name;
    throwing.push(["s." + name + "()", function () { s[name](); }, expecting(native, 0, 1)]);
    throwing.push(["s." + name + "(t, 2)", function () { s[name](target, 2); }, expecting(native, 2, 1)]);
});
throwing.forEach(function (row) { checkThrows(row[0], row[1], row[2]); });

// Calls that take effect with what is extra ignored: [call, schedule, check].
var effects = [
    ["node.schedule with a key after the delay runs", function () {
        var f = counter();
        node.schedule(f, 0, FOREVER, 0, "key");
        frames(3);
        node.unschedule(f);
        return f.n === 2;
    }],
    ["node.scheduleOnce with a third argument runs once", function () {
        var f = counter();
        node.scheduleOnce(f, 0, "extra");
        frames(4);
        return f.n === 1;
    }],
    ["node.unschedule with a target stops the timer", function () {
        var f = counter();
        node.schedule(f, 0);
        frames(2);
        node.unschedule(f, node);
        frames(2);
        return f.n === 1;
    }],
    ["s.schedule with an eighth argument runs", function () {
        var f = counter(), t = {};
        s.schedule(f, t, 0, FOREVER, 0, false, "k", "extra");
        frames(3);
        s.unschedule("k", t);
        frames(1);
        return f.n === 2;
    }],
    ["s.scheduleCallbackForTarget with a seventh argument runs", function () {
        var f = counter(), t = {};
        s.scheduleCallbackForTarget(t, f, 0, FOREVER, 0, false, "extra");
        frames(3);
        s.unscheduleCallbackForTarget(t, f);
        frames(1);
        return f.n === 2;
    }],
    ["s.scheduleUpdateForTarget with a fourth argument runs", function () {
        var t = { n: 0, update: function () { this.n++; } };
        s.scheduleUpdateForTarget(t, 0, false, "extra");
        frames(2);
        s.unscheduleUpdate(t);
        frames(1);
        return t.n === 2;
    }],
];
effects.forEach(function (row) { check(row[0], row[1](), true); });

node.onExit();
node.release();
s.release();
summary("scheduling argument counts");

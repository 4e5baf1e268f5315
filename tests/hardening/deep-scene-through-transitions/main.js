require("../../script-support/check.js");

// A running scene at the depth limit (the scene and a chain of 999 nodes
// below it) replaced through each transition kind the tables publish: the
// transition cannot hold it one level deeper, so it leaves at once, as
// without a transition; a shallow scene leaves as the transition ends.
// Either way it exits once and is cleaned up: its tip's timer, actions and
// listener stop.
var director = cc.Director.getInstance();
director.setAnimationInterval(1 / 240);
var dispatcher = director.getEventDispatcher();
var LIMIT = 1000;
var DURATION = 0.02;
director.runWithScene(new cc.Scene());

// Arguments beyond the duration and the scene that some kinds' create takes.
var extraArguments = {TransitionSceneOriented: [0], TransitionPageTurn: [false]};

function transitionKinds() {
    return Object.getOwnPropertyNames(cc).sort().filter(function (name) {
        var value = cc[name];
        return typeof value === "function" && value.prototype && typeof value.create === "function" &&
            (value === cc.TransitionScene || value.prototype instanceof cc.TransitionScene);
    });
}

// A scene whose exits are counted, with a chain `levels` deep under it (the
// scene the first level). Its tip runs a timer, an action and a listener.
function watchedScene(levels) {
    var scene = new cc.Scene();
    var watch = {scene: scene, exits: 0, ticks: 0, steps: 0, heard: 0};
    scene.onExit = function () {
        watch.exits++;
        cc.Node.prototype.onExit.call(this);
    };
    var tip = scene;
    for (var level = 2; level <= levels; level++) {
        var next = new cc.Node();
        tip.addChild(next);
        if (next.getParent() !== tip) break;
        tip = next;
    }
    watch.depth = level - 1;
    tip.schedule(function () { watch.ticks++; }, 0);
    tip.runAction(cc.RepeatForever.create(cc.Sequence.create(
        cc.CallFunc.create(function () { watch.steps++; }), cc.DelayTime.create(0.001))));
    dispatcher.addEventListenerWithSceneGraphPriority(
        cc.EventListenerCustom.create("ping", function () { watch.heard++; }), tip);
    return watch;
}

function transitionTo(kind, scene) {
    return cc[kind].create.apply(cc[kind], [DURATION, scene].concat(extraArguments[kind] || []));
}

// Frames a transition may take before the next change ends it: the plain
// kinds never end by themselves.
var PATIENCE = 30;

// One case: the watched scene runs, is replaced through the transition, and
// once the transition has ended is checked; a frame later its listener is.
function caseSteps(kind, levels, label) {
    var watch, next, ticksThen, stepsThen, waited = 0;
    var name = kind + ", " + label + ": ";
    return [
        function () {
            watch = watchedScene(levels);
            director.replaceScene(watch.scene);
            return true;
        },
        function () {
            if (director.getRunningScene() !== watch.scene || watch.ticks === 0 || watch.steps === 0) return false;
            next = new cc.Scene();
            var transition = transitionTo(kind, next);
            if (!transition) {
                log("FAIL " + name + "no transition made");
                return true;
            }
            director.replaceScene(transition);
            return true;
        },
        function () {
            if (++waited === PATIENCE) director.replaceScene(next);
            return director.getRunningScene() === next;
        },
        function () {
            check(name + "the chain reaches the depth asked for", watch.depth, levels);
            check(name + "the scene exits once", watch.exits, 1);
            ticksThen = watch.ticks;
            stepsThen = watch.steps;
            dispatcher.dispatchEvent(new cc.EventCustom("ping"));
            return true;
        },
        function () {
            check(name + "its tip's timer stops", watch.ticks, ticksThen);
            check(name + "its tip's action stops", watch.steps, stepsThen);
            check(name + "its tip's listener is silent", watch.heard, 0);
            return true;
        },
    ];
}

// The steps one after the other, each repeated from frame to frame until it
// answers true.
function runInTurn(steps, done) {
    var at = 0;
    director.getScheduler().scheduleCallbackForTarget({}, function () {
        if (at < steps.length && steps[at]()) at++;
        if (at === steps.length) {
            at++;
            done();
        }
    }, 0, 4294967294, 0, false);
}

var kinds = transitionKinds();
var steps = [];
kinds.forEach(function (kind) {
    steps = steps.concat(caseSteps(kind, LIMIT, "a scene at the limit"), caseSteps(kind, 3, "a shallow scene"));
});
runInTurn(steps, function () {
    log("transition kinds: " + kinds.length);
    summary("deep scene through transitions");
    director.end();
});

require("../../script-support/check.js");

// Chains of script subclasses as deep as the tree takes them, every level
// overriding the walks that call scripts and calling the engine's own: the
// enter and exit walks of addChild and removeFromParent, and of a scene
// brought in and taken out through transitions, reach every level without
// running out of the script engine's stack. A chain of GLNodes draws from
// its script at every level.
var director = cc.Director.getInstance();
director.setAnimationInterval(1 / 240);
var LIMIT = 1000;
var WALKS = ["onEnter", "onExit", "onEnterTransitionDidFinish", "onExitTransitionDidStart"];

var calls = {};
function resetCalls() { WALKS.forEach(function (walk) { calls[walk] = 0; }); }
resetCalls();

var Level = function () { cc.Node.prototype.ctor.call(this); };
Level.prototype = Object.create(cc.Node.prototype);
WALKS.forEach(function (walk) {
    Level.prototype[walk] = function () {
        calls[walk]++;
        cc.Node.prototype[walk].call(this);
    };
});

// A chain of `count` levels under `parent`; answers its head.
function chainUnder(parent, count) {
    var head = new Level();
    var tip = head;
    for (var i = 1; i < count; i++) {
        var next = new Level();
        tip.addChild(next);
        tip = next;
    }
    var outcome = thrown(function () { parent.addChild(head); });
    check("a chain of " + count + " is added without an error", outcome, "no exception");
    return head;
}

function checkCalls(name, want) {
    WALKS.forEach(function (walk) { check(name + ": " + walk + " at every level", calls[walk], want[walk] || 0); });
    resetCalls();
}

var first = new cc.Scene();
director.runWithScene(first);
var drawn = 0;

// The steps one after the other, each repeated from frame to frame until it
// answers true.
var steps = [
    function () {
        // The scene is the first level.
        var head = chainUnder(first, LIMIT - 1);
        checkCalls("added to the running scene", {onEnter: LIMIT - 1, onEnterTransitionDidFinish: LIMIT - 1});
        var outcome = thrown(function () { head.removeFromParent(); });
        check("the chain is removed without an error", outcome, "no exception");
        checkCalls("removed", {onExit: LIMIT - 1, onExitTransitionDidStart: LIMIT - 1});
        return true;
    },
    // A transition holds its scene one level down: the chain is one shorter.
    function () {
        this.scene = new cc.Scene();
        chainUnder(this.scene, LIMIT - 2);
        resetCalls();
        director.replaceScene(cc.TransitionFade.create(0.02, this.scene));
        return true;
    },
    function () { return director.getRunningScene() === this.scene; },
    function () {
        checkCalls("brought in by a transition", {onEnter: LIMIT - 2, onEnterTransitionDidFinish: LIMIT - 2});
        this.next = new cc.Scene();
        director.replaceScene(cc.TransitionFade.create(0.02, this.next));
        return true;
    },
    function () { return director.getRunningScene() === this.next; },
    function () {
        checkCalls("taken out by a transition", {onExit: LIMIT - 2, onExitTransitionDidStart: LIMIT - 2});
        var tip = this.next;
        for (var i = 1; i < LIMIT; i++) {
            var node = new cc.GLNode();
            node.draw = function () { drawn++; };
            tip.addChild(node);
            tip = node;
        }
        return true;
    },
    function () { return drawn > 0; },
    function () {
        check("every GLNode of the chain draws", drawn % (LIMIT - 1), 0);
        summary("script overrides at the limit");
        director.end();
        return true;
    },
];
var state = {};
var at = 0;
director.getScheduler().scheduleCallbackForTarget(state, function () {
    if (at < steps.length && steps[at].call(state)) at++;
}, 0, 4294967294, 0, false);

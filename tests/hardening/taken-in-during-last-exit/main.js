require("../../script-support/check.js");
require("../later.js");
require("../listeners.js");

// A child that its parent removes, whose own onExit puts the parent back on
// the running scene (which brings the child back onto the stage), and that
// another node takes in from the child's next onExitTransitionDidStart, once
// it is out of its parent's list: the child runs exactly when the node that
// took it in runs, and so do its listeners and scheduled callbacks (tied
// after the removal's cleanup, or before a removal without cleanup). The
// same for a clipping node's stencil that a node takes in as the clipping
// node lets it go for another.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene); // it runs from the first frame on

// Ties a listener to the node and schedules a callback that counts ticks.
function watch(node) {
    node.ticks = 0;
    node.schedule(function () { node.ticks++; }, 0);
    node.hears = listenerOf(node);
}

function checkTakenIn(name, node, taker) {
    var runs = taker.isRunning();
    check(name + ": listed under its taker", node.getParent(), taker);
    check(name + ": runs as its taker", node.isRunning(), runs);
    if (!node.hears) watch(node);
    check(name + ": its listener hears as its taker runs", node.hears(), runs ? 1 : 0);
}

// The taker (running or not) takes the child in from the child's second
// onExitTransitionDidStart, after the child's onExit re-added its parent.
// The schedules and the listener of a child watched before it left stay
// through the removal (without cleanup).
function childTakenIn(name, taker, watchedBefore) {
    var parent = new cc.Node();
    var child = new cc.Node();
    scene.addChild(parent);
    parent.addChild(child);
    if (watchedBefore) watch(child);
    child.onExit = function () {
        if (!this.parentReAdded) {
            this.parentReAdded = true;
            parent.removeFromParent(false);
            scene.addChild(parent);
        }
        cc.Node.prototype.onExit.call(this);
    };
    child.onExitTransitionDidStart = function () {
        if (this.getParent() === null && !this.takenIn) {
            this.takenIn = true;
            taker.addChild(this);
        }
        cc.Node.prototype.onExitTransitionDidStart.call(this);
    };
    if (watchedBefore) parent.removeChild(child, false); else parent.removeChild(child);
    checkTakenIn(name, child, taker);
    return child;
}

// The taker takes the stencil in as it hears that its exit starts, once the
// clipping node let it go for another.
function stencilTakenIn(name, taker) {
    var stencil = new cc.Node();
    var clip = cc.ClippingNode.create(stencil);
    scene.addChild(clip);
    stencil.onExitTransitionDidStart = function () {
        if (!this.takenIn) {
            this.takenIn = true;
            taker.addChild(this);
        }
        cc.Node.prototype.onExitTransitionDidStart.call(this);
    };
    clip.setStencil(new cc.Node());
    checkTakenIn(name, stencil, taker);
    return stencil;
}

later(function () {
    var runningTaker = new cc.Node();
    scene.addChild(runningTaker);
    var idleTaker = new cc.Node();
    idleTaker.retain();
    var cases = [
        {name: "a child taken in by a running node", taker: runningTaker, runs: true, take: childTakenIn},
        {name: "a child taken in by a node off the stage", taker: idleTaker, runs: false, take: childTakenIn},
        {name: "a child watched before it left", taker: runningTaker, runs: true, take: childTakenIn,
         watchedBefore: true},
        {name: "a stencil taken in by a running node", taker: runningTaker, runs: true, take: stencilTakenIn},
    ];
    cases.forEach(function (c) { c.node = c.take(c.name, c.taker, c.watchedBefore); });
    later(function () {
        cases.forEach(function (c) {
            check(c.name + ": its scheduled callback runs", c.node.ticks > 0, c.runs);
        });
        // The node off the stage enters with its taker.
        scene.addChild(idleTaker);
        idleTaker.release();
        check("the child enters with its taker", cases[1].node.isRunning(), true);
        check("its listener hears", cases[1].node.hears(), 1);
        later(function () {
            check("its scheduled callback runs", cases[1].node.ticks > 0, true);
            summary("taken in during the last exit");
            log("after the walks");
        });
    });
});

require("../../script-support/check.js");
require("../later.js");
require("../listeners.js");

// Scripts that change the tree from a child's own onEnter while its parent
// enters the stage: the child takes its entering parent off the stage again,
// or gives the parent a new child during the parent's enter walk. Each node
// runs exactly while it is on the stage, and a listener tied to it hears
// events exactly then, as its scheduled callbacks run.
var stage = new cc.Node();
stage.retain();
stage.onEnter();

function checkRuns(name, node, hears, runs) {
    check(name + " runs", node.isRunning(), runs);
    check(name + "'s listener hears", hears(), runs ? 1 : 0);
}

// The child's onEnter takes its parent, which is entering, off the stage
// (once), before it calls the engine's own onEnter.
var parent = new cc.Node();
parent.retain();
var child = new cc.Node();
parent.addChild(child);
child.onEnter = function () {
    if (!this.tookParentOff) {
        this.tookParentOff = true;
        parent.removeFromParent(false);
    }
    cc.Node.prototype.onEnter.call(this);
};
var parentHears = listenerOf(parent);
var childHears = listenerOf(child);
var childTicks = 0;
child.schedule(function () { childTicks++; }, 0);
stage.addChild(parent);
check("the parent is off the stage", parent.getParent(), null);
checkRuns("the parent taken off", parent, parentHears, false);
checkRuns("its child", child, childHears, false);
later(function () {
    check("the child's scheduled callback waits", childTicks, 0);
    stage.addChild(parent);
    checkRuns("the parent given again", parent, parentHears, true);
    checkRuns("its child again", child, childHears, true);
    giveDuringTheWalk();
});

// The first child's onEnter, after the engine's own, gives its parent,
// which is still walking its children, a new child.
function giveDuringTheWalk() {
    var walker = new cc.Node();
    var first = new cc.Node();
    var late = new cc.Node();
    walker.addChild(first);
    first.onEnter = function () {
        cc.Node.prototype.onEnter.call(this);
        walker.addChild(late);
    };
    var lateHears = listenerOf(late);
    stage.addChild(walker);
    check("the late child is the walker's", late.getParent(), walker);
    checkRuns("the late child", late, lateHears, true);
    walker.removeFromParent(false);
    checkRuns("the late child, its parent taken off", late, lateHears, false);

    stage.onExit();
    stage.cleanup();
    stage.release();
    parent.release();
    summary("changes while entering");
    log("after the changes");
}

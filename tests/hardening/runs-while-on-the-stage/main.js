require("../../script-support/check.js");
require("../frames.js");
require("../listeners.js");

// A node runs exactly while it is on the stage, whoever holds it: the
// running scene taken in and let go by a node off the stage; a scene handed
// to replaceScene and added meanwhile under a node of the scene it
// replaces; a node held both as a stencil and as a child elsewhere, when
// either holder lets go; a node taken in during its own last exit by a node
// off the stage that comes onto the stage in the same callback (added to
// the scene, or shown as a multiplex's layer). Each runs, its listener
// hears and its scheduled callback runs in the frames that follow.
var director = cc.Director.getInstance();
var first = new cc.Scene();
director.runWithScene(first);

var watched = [];

function watch(name, node) {
    node.ticks = 0;
    node.schedule(function () { node.ticks++; }, 0);
    node.hears = listenerOf(node);
    watched.push({name: name, node: node});
}

// Each node watched since the last call runs and hears now, and its
// callback runs in the next frames (checked by checkTicked three frames
// later: a callback's first frame starts its count).
function checkRuns() {
    watched.forEach(function (w) {
        check(w.name + ": running", w.node.isRunning(), true);
        check(w.name + ": its listener hears", w.node.hears(), 1);
        w.node.ticks = 0;
    });
}

function checkTicked() {
    watched.forEach(function (w) { check(w.name + ": its scheduled callback runs", w.node.ticks > 0, true); });
    watched = [];
}

// A node watched, held as a child of `parent` and as the stencil of a
// clipping node in the running scene.
function heldTwice(name, parent) {
    var node = new cc.Node();
    parent.addChild(node);
    var clip = cc.ClippingNode.create(node);
    next.addChild(clip);
    watch(name, node);
    return {node: node, clip: clip};
}

// A stencil that a node off the stage takes in as the stencil's exit starts,
// once its clipping node let go of it; `onto` brings the taker onto the
// stage in the same callback.
function takenInAsItsExitStarts(name, parent, onto) {
    var stencil = new cc.Node();
    var clip = cc.ClippingNode.create(stencil);
    parent.addChild(clip);
    stencil.onExitTransitionDidStart = function () {
        if (!this.takenIn) {
            this.takenIn = true;
            var taker = new cc.Node();
            taker.addChild(this);
            onto(taker);
        }
        cc.Node.prototype.onExitTransitionDidStart.call(this);
    };
    watch(name, stencil);
    clip.setStencil(new cc.Node());
}

var next;
atFrames({
    2: function () {
        var child = new cc.Node();
        first.addChild(child);
        watch("the running scene let go by a node off the stage", first);
        watch("its child", child);
        var taker = new cc.Node();
        taker.addChild(first);
        taker.removeChild(first);
        checkRuns();
    },
    5: function () {
        checkTicked();
        next = new cc.Scene();
        var below = new cc.Node();
        next.addChild(below);
        watch("a scene added under a node of the scene it replaces", next);
        watch("its child", below);
        director.replaceScene(next);
        var holder = new cc.Node();
        first.addChild(holder);
        holder.addChild(next);
    },
    6: function () {
        check("the scene replaced the other", director.getRunningScene(), next);
        checkRuns();
    },
    9: function () {
        checkTicked();
        var parent = new cc.Node();
        next.addChild(parent);
        var byChild = heldTwice("a stencil removed from its other parent", parent);
        parent.removeChild(byChild.node);
        check("it is the stencil still", byChild.clip.getStencil(), byChild.node);
        heldTwice("a child let go as a stencil", parent).clip.setStencil(new cc.Node());
        next.removeChild(heldTwice("a child of the scene whose clipping node leaves", next).clip);
        checkRuns();
    },
    12: function () {
        checkTicked();
        takenInAsItsExitStarts("taken in by a node then added to the scene", next, function (taker) {
            next.addChild(taker);
        });
        var shown = new cc.Layer();
        var layer = new cc.Layer();
        var multiplex = cc.LayerMultiplex.create(shown, layer);
        next.addChild(multiplex);
        takenInAsItsExitStarts("taken in by a node of a layer then shown", next, function (taker) {
            layer.addChild(taker);
            multiplex.switchTo(1);
        });
        checkRuns();
    },
    15: function () {
        checkTicked();
        summary("on the stage");
        log("after the walks");
    },
});

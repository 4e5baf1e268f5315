require("../../script-support/check.js");
require("../later.js");

// A script subclass of a node overrides its transition calls. Held as the
// child of one node and as the stencil of a clipping node, it hears that
// its enter finishes only as it comes onto the stage, and that its exit
// starts only as the last of them lets go of it or leaves the stage, and
// so does the node below it; never as one holder comes or goes while the
// other keeps it on the stage.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var heard = [];
var Heard = function () { this.ctor(); };
Heard.prototype = Object.create(cc.Node.prototype);
Heard.prototype.onEnterTransitionDidFinish = function () {
    heard.push("enter finishes " + this.getName());
    cc.Node.prototype.onEnterTransitionDidFinish.call(this);
};
Heard.prototype.onExitTransitionDidStart = function () {
    heard.push("exit starts " + this.getName());
    cc.Node.prototype.onExitTransitionDidStart.call(this);
};

function named(name) {
    var node = new Heard();
    node.setName(name);
    return node;
}

function taken() {
    var all = heard.join(", ");
    heard = [];
    return all;
}

var enterFinishes = "enter finishes node, enter finishes below";
var exitStarts = "exit starts node, exit starts below";

later(function () {
    var node = named("node");
    node.addChild(named("below"));
    var parent = new cc.Node();
    parent.addChild(node);
    var clip = cc.ClippingNode.create(node);
    scene.addChild(clip);
    check("the clipping node comes onto the stage", taken(), enterFinishes);
    scene.addChild(parent);
    check("the parent comes onto the stage as well", taken(), "");
    scene.removeChild(parent);
    check("the parent leaves the stage", taken(), "");
    scene.addChild(parent);
    check("the parent comes back onto the stage", taken(), "");
    clip.setStencil(new cc.Node());
    check("the clipping node lets go", taken(), "");
    clip.setStencil(node);
    check("the clipping node takes it back", taken(), "");
    scene.removeChild(clip);
    check("the clipping node leaves the stage", taken(), "");
    scene.removeChild(parent);
    check("the parent, the last holder, leaves the stage", taken(), exitStarts);
    var both = new cc.Node();
    both.addChild(parent);
    both.addChild(clip);
    scene.addChild(both);
    check("both come onto the stage together", taken(), enterFinishes);
    scene.removeChild(both);
    check("both leave the stage together", taken(), exitStarts);
    summary("transitions of nodes held twice");
    log("after the changes");
});

require("../../script-support/check.js");
require("../frames.js");

// A sprite batch below a sprite of another batch: given as the sprite's
// child, inside a sprite moved into a batch, taken in during an exit. The
// outer batch's walks stop at the nested one, which keeps its own sprites:
// after every step each sprite's atlas index is its place in the drawing of
// the batch holding it and its batch node that batch (-1 and null outside
// any). Batch nodes named by hand change nothing of it.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// The nodes the steps use live across frames until the end.
var held = [];
function kept(node) {
    node.retain();
    held.push(node);
    return node;
}
function sprite() { return cc.Sprite.create("white.png"); }

var outer = cc.SpriteBatchNode.create("white.png");
scene.addChild(outer);
var holder = kept(sprite());
outer.addChild(holder);
var inner = kept(cc.SpriteBatchNode.create("white.png"));
var a = kept(sprite()), b = kept(sprite());
inner.addChild(a);
inner.addChild(b);
var batches = [outer, inner];
var sprites = [holder, a, b];

function made() {
    var s = kept(sprite());
    sprites.push(s);
    return s;
}

// The places read, beside the batches' drawings.
function checkPlaces(name) {
    var read = sprites.map(function (s) {
        var batch = s.getBatchNode();
        return s.getAtlasIndex() + "@" + batches.indexOf(batch);
    });
    var drawn = sprites.map(function () { return "-1@-1"; });
    batches.forEach(function (batch, which) {
        batch.getDescendants().forEach(function (s, index) {
            drawn[sprites.indexOf(s)] = index + "@" + which;
        });
    });
    check(name, read.join(), drawn.join());
}

var steps = {};
steps[2] = function () {
    // The script that crashed.
    holder.addChild(inner);
    checkPlaces("the nested batch keeps its sprites");
    inner.addChild(made());
    checkPlaces("and takes another");
};
steps[3] = function () {
    holder.removeChild(inner, true);
    checkPlaces("out from under the sprite");
    scene.addChild(inner);
    inner.addChild(made(), -1);
    checkPlaces("on the scene");
    var carrier = made();
    inner.removeFromParent();
    carrier.addChild(inner);
    outer.addChild(carrier);
    checkPlaces("inside a sprite moved into a batch");
    inner.addChild(made());
    carrier.reorderChild(inner, -2);
    outer.reorderChild(carrier, -1);
    inner.reorderChild(a, 4);
    checkPlaces("reordered");
    outer.removeChild(carrier, true);
    inner.addChild(made());
    checkPlaces("the carrier removed");
};
steps[4] = function () {
    inner.removeFromParent();
    scene.addChild(inner);
    var taker = holder;
    inner.onExit = function () {
        if (this.getParent() === scene) {
            this.removeFromParent(false);
            taker.addChild(this);
        }
        cc.Node.prototype.onExit.call(this);
    };
    scene.removeChild(inner, true);
    checkPlaces("taken in by a batched sprite during its exit");
    inner.addChild(made());
    checkPlaces("then given a sprite");
};
steps[5] = function () {
    a.setBatchNode(outer);
    b.setBatchNode(inner);
    holder.setBatchNode(inner);
    a.addChild(made());
    holder.addChild(made(), -1);
    inner.addChild(made(), 7);
    checkPlaces("batch nodes named by hand change nothing");
    var loose = sprites[sprites.length - 1];
    check("a sprite naming another batch keeps its own", loose.getBatchNode() === inner, true);
};
steps[6] = function () {
    check("a new sprite of z 0 comes after the nested batch's holder", outer.atlasIndexForChild(sprite(), 0),
          outer.getDescendants().length);
    check("one of z -5 comes first", outer.atlasIndexForChild(sprite(), -5), 0);
};
steps[8] = function () {
    held.forEach(function (node) { node.release(); });
    summary("nested batches");
    log("after the attack");
};
atFrames(steps);

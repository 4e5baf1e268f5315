require("../../script-support/check.js");

// Script components whose update removes the node that holds them, the
// first of several components there, with and without a collection: the
// node's other components are updated after it returns, from the node's
// own list.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var removals = 0;
var laterUpdates = 0;
function Remover(collect) {
    this.ctor();
    this.collect = collect;
    this.calls = 0;
}
Remover.prototype = Object.create(ccs.ComController.prototype);
// On its third update: the nodes made at the start are no longer in the
// first frame's autorelease pool, so the removal drops the last hold.
Remover.prototype.update = function () {
    if (++this.calls !== 3) return;
    removals++;
    this.getOwner().removeFromParent();
    if (this.collect) forceGC();
};
function Bystander() { this.ctor(); }
Bystander.prototype = Object.create(ccs.ComController.prototype);
Bystander.prototype.update = function () { laterUpdates++; };

for (var i = 0; i < 8; i++) {
    var node = cc.Node.create();
    scene.addChild(node);
    var remover = new Remover(i % 2 === 1);
    remover.setName("remover");
    node.addComponent(remover);
    for (var j = 0; j < 3; j++) {
        var bystander = new Bystander();
        bystander.setName("bystander " + j);
        node.addComponent(bystander);
    }
}
node = remover = bystander = null;

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames !== 5) return;
    check("each node's remover ran once", removals, 8);
    check("the nodes are gone", scene.getChildrenCount(), 0);
    summary("component removes its node");
}, 0);

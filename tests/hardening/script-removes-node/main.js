require("../../script-support/check.js");
require("../later.js");

// Scripts that hear of a node's exit or enter and remove it (or its
// parent) again: the engine holds the nodes it touches afterwards.
var holder = keeper();
holder.onEnter();
var P = new cc.Node();
holder.addChild(P);
var C = new cc.Node();
P.addChild(C);
C.onExit = function () {
    if (!this.removedOnce) {
        this.removedOnce = true;
        this.removeFromParent();
    }
    cc.Node.prototype.onExit.call(this);
};
var D = new cc.Node();
holder.addChild(D);
var E = new cc.Node();
D.addChild(E);
E.onExit = function () {
    if (!this.removedParent) {
        this.removedParent = true;
        D.removeFromParent();
    }
    cc.Node.prototype.onExit.call(this);
};
later(function () {
    P.removeChild(C);
    check("the child is out", P.getChildrenCount(), 0);
    D.removeChild(E);
    check("its parent is out too", holder.getChildrenCount(), 1);
    var F = new cc.Node();
    F.onEnter = function () {
        cc.Node.prototype.onEnter.call(this);
        this.removeFromParent();
    };
    P.addChild(F);
    check("a child that leaves while entering is out", P.getChildrenCount(), 0);
    holder.onExit();
    holder.release();
    summary("removal");
    log("after the attack");
});

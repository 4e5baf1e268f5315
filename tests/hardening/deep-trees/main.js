require("../../script-support/check.js");
require("../later.js");

// Trees grow no deeper than the engine walks safely: adds past the limit are
// refused. Chains of user objects of any length are freed without recursion.
function depthBelow(node) {
    var depth = 0;
    while (node.getChildrenCount() > 0) {
        node = node.getChildren()[0];
        depth++;
    }
    return depth;
}

var root = new cc.Node();
var tip = root;
for (var i = 0; i < 3000; i++) {
    var next = new cc.Node();
    next.setName("n" + i);
    tip.addChild(next);
    if (next.getParent() === tip) tip = next;
}
check("a chain grown downwards stops at the limit", depthBelow(root), 999);

var bottom = new cc.Node();
for (var j = 0; j < 3000; j++) {
    var upper = new cc.Node();
    upper.addChild(bottom);
    if (bottom.getParent() === upper) bottom = upper;
}
check("a chain grown upwards stops at the limit", depthBelow(bottom), 999);
root.addChild(bottom);
check("two long chains do not join", bottom.getParent(), null);

root.onEnter();
root.onEnterTransitionDidFinish();
var found = 0;
root.enumerateChildren("//n.*", function () { found++; return false; });
check("a search reaches every level", found, 999);
root.onExitTransitionDidStart();
root.onExit();
root.cleanup();
root.updateTransform();
check("the tip is a world away", tip.getNodeToWorldTransform().a, 1);

// Every level overrides its enter and exit and calls the base: deep down the
// script engine may run out of room, and the error then goes to the caller
// once, without the levels above walking their subtrees again.
var Sub = function () { cc.Node.prototype.ctor.call(this); };
Sub.prototype = Object.create(cc.Node.prototype);
Sub.prototype.onEnter = function () { cc.Node.prototype.onEnter.call(this); };
Sub.prototype.onExit = function () { cc.Node.prototype.onExit.call(this); };
var subRoot = new Sub();
var subTip = subRoot;
for (var s = 0; s < 1200; s++) {
    var sub = new Sub();
    subTip.addChild(sub);
    if (sub.getParent() === subTip) subTip = sub;
}
[function () { subRoot.onEnter(); }, function () { subRoot.onExit(); }].forEach(function (walk, index) {
    var outcome = thrown(walk);
    check("overridden walk " + index + " ends", outcome === "no exception" || /too much recursion/.test(outcome), true);
});

var head = new cc.Node();
for (var k = 0; k < 100000; k++) {
    var link = new cc.Node();
    link.setUserObject(head);
    head = link;
}
later(function () {
    summary("depth");
    log("after the attack");
});

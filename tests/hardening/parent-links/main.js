require("../../script-support/check.js");
require("../later.js");

// A parent that dies leaves no parent behind; cycles are refused.
var holder = keeper();
var keep = new cc.Node();
holder.addChild(keep);
keep.setParent(new cc.Node());
var kid = new cc.Node();
holder.addChild(kid);
kid.setParent(new cc.Node());

var a = new cc.Node();
a.setParent(a);
check("a node is not its own parent", a.getParent(), null);
check("so it has no scene", a.getScene(), null);
var b = new cc.Node();
a.addChild(b);
b.addChild(a);
check("a node is not the child of its child", a.getParent(), null);
check("the transform ends", a.getNodeToWorldTransform().a, 1);
b.setParent(a);
a.setParent(b);
check("nor the parent of its parent", a.getParent(), null);
a.addChild(a);
check("nor its own child", a.getChildrenCount(), 1);
a.onEnter();
a.onExit();
a.cleanup();
later(function () {
    check("the parent died, so none is left", keep.getParent(), null);
    check("nor for a child that named another parent", kid.getParent(), null);
    holder.removeChild(kid);
    check("which its parent still removes", holder.getChildrenCount(), 1);
    holder.release();
    summary("parents");
    log("after the attack");
});

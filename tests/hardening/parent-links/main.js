require("../../script-support/check.js");
require("../later.js");

// A parent that dies leaves no parent behind; cycles are refused.
var holder = keeper();
var keep = keeper();
keep.setParent(new cc.Node());
var kid = new cc.Node();
holder.addChild(kid);
kid.setParent(new cc.Node());
check("a child takes no other parent", kid.getParent() === holder, true);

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
var c = new cc.Node();
b.setParent(c);
b.addChild(a);
check("nor the child of a child that named another parent", a.getParent(), null);
a.onEnter();
a.onExit();
a.cleanup();
later(function () {
    check("the parent died, so none is left", keep.getParent(), null);
    holder.removeChild(kid);
    check("the child that was refused another parent leaves its own", holder.getChildrenCount(), 0);
    holder.release();
    keep.release();
    summary("parents");
    log("after the attack");
});

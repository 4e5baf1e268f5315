require("../../script-support/check.js");
require("../later.js");

// A protected child given another parent, which goes at the end of the
// frame; the next frame another node adds it, the protected children are
// removed and that node adds more.
var root = keeper();
var parent = new cc.ProtectedNode();
var other = new cc.Node();
root.addChild(parent);
root.addChild(other);
var part = keeper();
parent.addProtectedChild(part);
part.setParent(new cc.Node());
check("a protected child takes no other parent", part.getParent() === parent, true);
later(function () {
    check("the protected child keeps its parent", part.getParent() === parent, true);
    other.addChild(part);
    check("no other node adds it", other.getChildrenCount(), 0);
    parent.removeAllProtectedChildren();
    check("its list lets go of it", part.getParent(), null);
    other.addChild(part);
    other.addChild(new cc.Node());
    check("then another node adds it, and more", other.getChildrenCount(), 2);
    root.release();
    part.release();
    summary("one list");
    log("after the attack");
});

require("../../script-support/check.js");
require("../later.js");

// Two nodes that hold each other as user objects; swapping one of them out
// frees both, and the swap finishes on live memory.
var a = new cc.Node();
var b = new cc.Node();
a.setUserObject(b);
b.setUserObject(a);
later(function () {
    a.setUserObject(new cc.Node());
    var gone = "js_cocos2dx_Node_getTag : Invalid Native Object";
    check("the first is freed", thrown(function () { a.getTag(); }), gone);
    check("the second is freed", thrown(function () { b.getTag(); }), gone);
    var c = new cc.Node();
    c.setUserObject(c);
    c.setUserObject(new cc.Node());
    check("a node that let go of itself still answers in its frame", c.getTag(), -1);
    summary("swap");
    log("after the attack");
});

require("../../script-support/check.js");
require("../later.js");

// A node that the conversion of its own argument frees: the wrapper holds
// it (and every node argument) until the call returns.
var holder = keeper();
var P = new cc.Node();
var X = new cc.Node();
var Y = new cc.Node();
holder.addChild(P);
P.addChild(X);
P.addChild(Y);
later(function () {
    X.setTag({ valueOf: function () { P.removeChild(X); return 42; } });
    check("the native is gone once the call is over", thrown(function () { X.getTag(); }),
          "js_cocos2dx_Node_getTag : Invalid Native Object");
    // An argument freed by a later argument's conversion.
    var Z = new cc.Node();
    Z.addChild(Y, { valueOf: function () { P.removeChild(Y); return 3; } });
    check("the argument lived through the call", Y.getLocalZOrder(), 3);
    holder.release();
    summary("freed");
    log("after the attack");
});

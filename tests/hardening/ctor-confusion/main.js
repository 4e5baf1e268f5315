require("../../script-support/check.js");

// "ctor" of a bound class reaches only objects of its own class or plain
// objects; the program's own classes find their natives only in objects
// their constructors made.
var refusedNode = "js_cocos2dx_Node_ctor : Invalid Native Object";
var refusedComponent = "js_cocos2dx_Component_ctor : Invalid Native Object";
var targets = [
    ["JSBUtil4GuanDan", function () { return new JSBUtil4GuanDan(); }],
    ["XJutil", function () { return new XJutil(); }],
    ["TqFishScript_AUTO", function () { return new TqFishScript_AUTO(); }],
    ["TqSoundManager_AUTO", function () { return new TqSoundManager_AUTO(); }],
    ["XJutil.prototype", function () { return XJutil.prototype; }],
    ["JSBUtil4GuanDan.prototype", function () { return JSBUtil4GuanDan.prototype; }],
    ["cc.Node.prototype", function () { return cc.Node.prototype; }],
    ["a node", function () { return new cc.Node(); }, refusedComponent],
    ["a component", function () { return new cc.Component(); }, refusedNode],
];
targets.forEach(function (t) {
    var object = t[1]();
    if (t[2] !== refusedComponent) checkThrows("Node ctor on " + t[0], function () { cc.Node.prototype.ctor.call(object); }, refusedNode);
    if (t[2] !== refusedNode) checkThrows("Component ctor on " + t[0], function () { cc.Component.prototype.ctor.call(object); }, refusedComponent);
});

var g = new JSBUtil4GuanDan();
thrown(function () { cc.Node.prototype.ctor.call(g); });
check("the robot still plays", typeof g.PlayCardActive([3, 4, 5], 3, 27, 27, 27).cbCardCount, "number");
var u = new XJutil();
thrown(function () { cc.Component.prototype.ctor.call(u); });
check("XJutil still hashes", u.md5("abc"), new XJutil().md5("abc"));

// Own functions on objects of other classes, and on the prototypes.
checkThrows("XJutil function on a node", function () { XJutil.prototype.md5.call(new cc.Node(), "a"); },
            "Invalid object call for function md5");
checkThrows("XJutil function on its prototype", function () { XJutil.prototype.md5("a"); },
            "Invalid object call for function md5");
checkThrows("robot function on a guandan-shaped plain object",
            function () { JSBUtil4GuanDan.prototype.PlayCardActive.call({}, [3], 1, 27, 27, 27); },
            "Invalid object call for function PlayCardActive");

// A plain object that a script class makes still takes a native.
var Sub = function () { cc.Node.prototype.ctor.call(this); };
Sub.prototype = Object.create(cc.Node.prototype);
var sub = new Sub();
sub.setTag(5);
check("a plain object with the node prototype is a node", sub.getTag(), 5);
summary("ctor");
log("after the attack");

require("../../script-support/check.js");

var Node = cc.Node;

// ---- one signature: counts, numbers and strings ----
var node = new Node();
check("getTag of a new node", node.getTag(), -1);
node.setTag(7);
check("setTag", node.getTag(), 7);
checkThrows("setTag without argument", function () { node.setTag(); },
             "js_cocos2dx_Node_setTag : wrong number of arguments: 0, was expecting 1");
checkThrows("setTag with two arguments", function () { node.setTag(1, 2); },
             "js_cocos2dx_Node_setTag : wrong number of arguments: 2, was expecting 1");
var intCases = [[2.9, 2], [-2.9, -2], ["12", 12], [true, 1], [null, 0]];
intCases.forEach(function (c) { node.setTag(c[0]); check("int from " + show(c[0]), node.getTag(), c[1]); });
[undefined, "abc", NaN].forEach(function (v) {
    checkThrows("int from " + show(v), function () { node.setTag(v); },
                 "js_cocos2dx_Node_setTag : Error processing arguments");
});
var floatCases = [["12", 12], [true, 1], [null, 0], [1.5, 1.5]];
floatCases.forEach(function (c) { node.setRotation(c[0]); check("float from " + show(c[0]), node.getRotation(), c[1]); });
checkThrows("float from undefined", function () { node.setRotation(undefined); },
             "js_cocos2dx_Node_setRotation : Error processing arguments");
node.setName(5);
check("string from a number", node.getName(), "5");
[true, null, {}].forEach(function (v) {
    checkThrows("string from " + show(v), function () { node.setName(v); },
                 "js_cocos2dx_Node_setName : Error processing arguments");
});

// ---- default arguments ----
var parent = Node.create();
var child = Node.create();
parent.addChild(child);
parent.removeChild(child);
check("removeChild with the default", parent.getChildrenCount(), 0);
checkThrows("removeChild with three arguments", function () { parent.removeChild(child, true, 1); },
             "js_cocos2dx_Node_removeChild : wrong number of arguments: 3, was expecting 1");

// ---- overloads ----
parent.addChild(child, 1, "5");
check("addChild with a numeric string takes it as a tag", child.getTag(), 5);
var named = Node.create();
parent.addChild(named, 1, "leaf");
check("addChild with a name", named.getName(), "leaf");
check("getChildByName", parent.getChildByName("leaf"), named);
var noSignature = "js_cocos2dx_Node_addChild : wrong number of arguments";
checkThrows("addChild with undefined", function () { parent.addChild(Node.create(), undefined); }, noSignature);
checkThrows("addChild with a string z order", function () { parent.addChild(Node.create(), "x"); }, noSignature);
checkThrows("addChild with a string child", function () { parent.addChild("child"); }, noSignature);
checkThrows("addChild with null", function () { parent.addChild(null); }, noSignature);
checkThrows("addChild with nothing", function () { parent.addChild(); }, noSignature);
checkThrows("addChild with a plain object", function () { parent.addChild({}); }, "Invalid Native Object");
var scaled = Node.create();
scaled.setScale(2);
check("setScale one value", scaled.getScaleX() + "," + scaled.getScaleY(), "2,2");
scaled.setScale(2, 3);
check("setScale two values", scaled.getScaleX() + "," + scaled.getScaleY(), "2,3");
checkThrows("setScale with a word", function () { scaled.setScale("big"); },
             "js_cocos2dx_Node_setScale : wrong number of arguments");
checkThrows("getChildren with an argument", function () { parent.getChildren(1); },
             "js_cocos2dx_Node_getChildren : wrong number of arguments");
parent.removeAllChildren(false);
check("removeAllChildren(false)", parent.getChildrenCount(), 0);

// ---- statics and construction ----
checkThrows("create with an argument", function () { Node.create(1); },
             "js_cocos2dx_Node_create : wrong number of arguments");
var constructed = [];
Node.prototype._ctor = function (a, b) { constructed.push(a + b); };
var withCtor = new Node(1, 2);
check("_ctor receives the constructor's arguments", constructed.join(), "3");
Node.prototype._ctor = function () { throw new Error("ctor failed"); };
var stillMade = new Node();
check("a throwing _ctor still gives the object", __isObjectValid(stillMade), true);
delete Node.prototype._ctor;
var plain = Object.create(Node.prototype);
plain.ctor();
plain.setTag(3);
check("ctor ties a native to a plain object", plain.getTag(), 3);
check("__nativeObj", Node.prototype.__nativeObj, true);
check("a function's declared length", Node.prototype.addChild.length, 1);

// ---- identity and geometry ----
var tree = Node.create();
var sprite = Node.create();
tree.addChild(sprite, 0, 9);
check("getChildByTag identity", tree.getChildByTag(9), sprite);
check("getChildren identity", tree.getChildren()[0], sprite);
check("getParent identity", sprite.getParent(), tree);
check("no parent", tree.getParent(), null);
check("no scene", tree.getScene(), null);
sprite.setVertexZ(3);
check("vertexZ", sprite.getVertexZ(), 3);
sprite.setPositionX(10);
sprite.setPositionY(20);
check("position", show(sprite.getPosition()), '{"x":10,"y":20}');
var affine = sprite.getNodeToParentTransform();
check("affine transform", [affine.a, affine.b, affine.c, affine.d, affine.tx, affine.ty].join(), "1,0,0,1,10,20");
check("matrix length", sprite.getNodeToParentTransform3D().length, 16);
check("world space", show(sprite.convertToNodeSpace({ x: 15, y: 25 })), '{"x":5,"y":5}');

// ---- callbacks ----
var found = [];
tree.addChild(Node.create(), 0, "a");
tree.addChild(Node.create(), 0, "b");
tree.enumerateChildren("[ab]", function (n) { found.push(n.getName() + (this === tree)); return false; });
check("enumerateChildren", found.join(), "atrue,btrue");
tree.enumerateChildren("a", function () { throw new Error("from a callback"); });
checkThrows("enumerateChildren with an object name", function () { tree.enumerateChildren({}, function () {}); },
             "js_cocos2dx_Node_enumerateChildren : Error processing arguments");

// An override that the engine reaches inside a wrapped call throws: the
// error goes on to the script that made the call.
var running = Node.create();
running.onEnter();
var throwing = Node.create();
throwing.onEnter = function () { throw new Error("enter failed"); };
checkThrows("an error inside the engine call reaches the caller", function () { running.addChild(throwing); },
             "enter failed");

// ---- objects without a native ----
checkThrows("a method on the prototype", function () { Node.prototype.getTag(); },
             "js_cocos2dx_Node_getTag : Invalid Native Object");
checkThrows("a method on a plain object, any count", function () { Node.prototype.setTag.call({}, 1, 2, 3); },
             "js_cocos2dx_Node_setTag : Invalid Native Object");

summary("node bindings");

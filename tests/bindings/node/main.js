require("../check.js");

var Node = cc.Node;

// ---- one signature: counts, numbers and strings ----
var node = new Node();
expectEqual("getTag of a new node", node.getTag(), -1);
node.setTag(7);
expectEqual("setTag", node.getTag(), 7);
expectThrows("setTag without argument", function () { node.setTag(); },
             "js_cocos2dx_Node_setTag : wrong number of arguments: 0, was expecting 1");
expectThrows("setTag with two arguments", function () { node.setTag(1, 2); },
             "js_cocos2dx_Node_setTag : wrong number of arguments: 2, was expecting 1");
var intCases = [[2.9, 2], [-2.9, -2], ["12", 12], [true, 1], [null, 0]];
intCases.forEach(function (c) { node.setTag(c[0]); expectEqual("int from " + show(c[0]), node.getTag(), c[1]); });
[undefined, "abc", NaN].forEach(function (v) {
    expectThrows("int from " + show(v), function () { node.setTag(v); },
                 "js_cocos2dx_Node_setTag : Error processing arguments");
});
var floatCases = [["12", 12], [true, 1], [null, 0], [1.5, 1.5]];
floatCases.forEach(function (c) { node.setRotation(c[0]); expectEqual("float from " + show(c[0]), node.getRotation(), c[1]); });
expectThrows("float from undefined", function () { node.setRotation(undefined); },
             "js_cocos2dx_Node_setRotation : Error processing arguments");
node.setName(5);
expectEqual("string from a number", node.getName(), "5");
[true, null, {}].forEach(function (v) {
    expectThrows("string from " + show(v), function () { node.setName(v); },
                 "js_cocos2dx_Node_setName : Error processing arguments");
});

// ---- default arguments ----
var parent = Node.create();
var child = Node.create();
parent.addChild(child);
parent.removeChild(child);
expectEqual("removeChild with the default", parent.getChildrenCount(), 0);
expectThrows("removeChild with three arguments", function () { parent.removeChild(child, true, 1); },
             "js_cocos2dx_Node_removeChild : wrong number of arguments: 3, was expecting 1");

// ---- overloads ----
parent.addChild(child, 1, "5");
expectEqual("addChild with a numeric string takes it as a tag", child.getTag(), 5);
var named = Node.create();
parent.addChild(named, 1, "leaf");
expectEqual("addChild with a name", named.getName(), "leaf");
expectEqual("getChildByName", parent.getChildByName("leaf"), named);
var noSignature = "js_cocos2dx_Node_addChild : wrong number of arguments";
expectThrows("addChild with undefined", function () { parent.addChild(Node.create(), undefined); }, noSignature);
expectThrows("addChild with a string z order", function () { parent.addChild(Node.create(), "x"); }, noSignature);
expectThrows("addChild with a string child", function () { parent.addChild("child"); }, noSignature);
expectThrows("addChild with null", function () { parent.addChild(null); }, noSignature);
expectThrows("addChild with nothing", function () { parent.addChild(); }, noSignature);
expectThrows("addChild with a plain object", function () { parent.addChild({}); }, "Invalid Native Object");
var scaled = Node.create();
scaled.setScale(2);
expectEqual("setScale one value", scaled.getScaleX() + "," + scaled.getScaleY(), "2,2");
scaled.setScale(2, 3);
expectEqual("setScale two values", scaled.getScaleX() + "," + scaled.getScaleY(), "2,3");
expectThrows("setScale with a word", function () { scaled.setScale("big"); },
             "js_cocos2dx_Node_setScale : wrong number of arguments");
expectThrows("getChildren with an argument", function () { parent.getChildren(1); },
             "js_cocos2dx_Node_getChildren : wrong number of arguments");
parent.removeAllChildren(false);
expectEqual("removeAllChildren(false)", parent.getChildrenCount(), 0);

// ---- statics and construction ----
expectThrows("create with an argument", function () { Node.create(1); },
             "js_cocos2dx_Node_create : wrong number of arguments");
var constructed = [];
Node.prototype._ctor = function (a, b) { constructed.push(a + b); };
var withCtor = new Node(1, 2);
expectEqual("_ctor receives the constructor's arguments", constructed.join(), "3");
Node.prototype._ctor = function () { throw new Error("ctor failed"); };
var stillMade = new Node();
expectEqual("a throwing _ctor still gives the object", __isObjectValid(stillMade), true);
delete Node.prototype._ctor;
var plain = Object.create(Node.prototype);
plain.ctor();
plain.setTag(3);
expectEqual("ctor ties a native to a plain object", plain.getTag(), 3);
expectEqual("__nativeObj", Node.prototype.__nativeObj, true);
expectEqual("a function's declared length", Node.prototype.addChild.length, 1);

// ---- identity and geometry ----
var tree = Node.create();
var sprite = Node.create();
tree.addChild(sprite, 0, 9);
expectEqual("getChildByTag identity", tree.getChildByTag(9), sprite);
expectEqual("getChildren identity", tree.getChildren()[0], sprite);
expectEqual("getParent identity", sprite.getParent(), tree);
expectEqual("no parent", tree.getParent(), null);
expectEqual("no scene", tree.getScene(), null);
sprite.setVertexZ(3);
expectEqual("vertexZ", sprite.getVertexZ(), 3);
sprite.setPositionX(10);
sprite.setPositionY(20);
expectEqual("position", show(sprite.getPosition()), '{"x":10,"y":20}');
var affine = sprite.getNodeToParentTransform();
expectEqual("affine transform", [affine.a, affine.b, affine.c, affine.d, affine.tx, affine.ty].join(), "1,0,0,1,10,20");
expectEqual("matrix length", sprite.getNodeToParentTransform3D().length, 16);
expectEqual("world space", show(sprite.convertToNodeSpace({ x: 15, y: 25 })), '{"x":5,"y":5}');

// ---- callbacks ----
var found = [];
tree.addChild(Node.create(), 0, "a");
tree.addChild(Node.create(), 0, "b");
tree.enumerateChildren("[ab]", function (n) { found.push(n.getName() + (this === tree)); return false; });
expectEqual("enumerateChildren", found.join(), "atrue,btrue");
tree.enumerateChildren("a", function () { throw new Error("from a callback"); });
expectThrows("enumerateChildren with an object name", function () { tree.enumerateChildren({}, function () {}); },
             "js_cocos2dx_Node_enumerateChildren : Error processing arguments");

// An override that the engine reaches inside a wrapped call throws: the
// error goes on to the script that made the call.
var running = Node.create();
running.onEnter();
var throwing = Node.create();
throwing.onEnter = function () { throw new Error("enter failed"); };
expectThrows("an error inside the engine call reaches the caller", function () { running.addChild(throwing); },
             "enter failed");

// ---- objects without a native ----
expectThrows("a method on the prototype", function () { Node.prototype.getTag(); },
             "js_cocos2dx_Node_getTag : Invalid Native Object");
expectThrows("a method on a plain object, any count", function () { Node.prototype.setTag.call({}, 1, 2, 3); },
             "js_cocos2dx_Node_setTag : Invalid Native Object");

done("node bindings");

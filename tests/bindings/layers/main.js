require("../../script-support/check.js");

var director = cc.Director.getInstance();
var size = director.getWinSize();

// ---- Node: scheduling, callbacks, components ----
var node = new cc.Node();
check("getScheduler is the director's", node.getScheduler() === director.getScheduler(), true);
checkThrows("getScheduler with an argument", function () { node.getScheduler(1); },
            "js_cocos2dx_Node_getScheduler : wrong number of arguments");
check("isScheduled of nothing", node.isScheduled("key"), false);
check("getOnEnterCallback before", node.getOnEnterCallback(), null);

var seen = [];
var parent = new cc.Node();
parent.setOnEnterCallback(function () { seen.push("enter " + (this === parent)); });
parent.setOnExitCallback(function () { throw new Error("from an exit callback"); });
check("getOnEnterCallback after", parent.getOnEnterCallback(), null);
parent.onEnter();
check("the enter callback runs with this = the node", seen.join(), "enter true");
parent.onExit();
parent.setOnEnterCallback(null);
parent.onEnter();
check("a cleared callback no longer runs", seen.length, 1);
parent.onExit();

var overriding = new cc.Node();
var order = [];
overriding.addChild(new cc.Node());
overriding.getChildren()[0].onEnter = function () { order.push("child"); cc.Node.prototype.onEnter.call(this); };
overriding.onEnter = function () { order.push("override"); cc.Node.prototype.onEnter.call(this); };
overriding.setOnEnterCallback(function () { order.push("callback"); });
var host = new cc.Node();
host.onEnter();
host.addChild(overriding);
check("an override calling its base runs the callback once, before the children", order.join(), "override,callback,child");

var component = new cc.Component();
component.setName("c");
check("addComponent", node.addComponent(component), true);
check("getComponent by name", node.getComponent("c"), component);
check("getComponent of another name", node.getComponent("d"), null);
check("a component with an owner is refused", new cc.Node().addComponent(component), false);
var named5 = new cc.Component();
named5.setName("5");
node.addComponent(named5);
check("removeComponent with the number 5 takes it as a name", node.removeComponent(5), true);
check("removeComponent with the object", node.removeComponent(component), true);
check("removeComponent of a name not there", node.removeComponent("c"), false);
checkThrows("removeComponent with true", function () { node.removeComponent(true); },
            "js_cocos2dx_Node_removeComponent : wrong number of arguments");
checkThrows("removeComponent with a plain object", function () { node.removeComponent({}); },
            "Invalid Native Object");
node.removeAllComponents();

// ---- Node: camera mask, physics, shaders, drawing ----
check("camera mask default", node.getCameraMask(), 1);
var child = new cc.Node();
node.addChild(child);
node.setCameraMask(4, false);
check("setCameraMask without the children", child.getCameraMask(), 1);
node.setCameraMask(6);
check("setCameraMask reaches the children by default", child.getCameraMask(), 6);
checkThrows("setCameraMask with three arguments", function () { node.setCameraMask(1, true, 3); },
            "js_cocos2dx_Node_setCameraMask : wrong number of arguments: 3, was expecting 1");
check("getPhysicsBody", node.getPhysicsBody(), null);
checkThrows("setPhysicsBody with a node", function () { node.setPhysicsBody(child); },
            "js_cocos2dx_Node_setPhysicsBody : Error processing arguments");
check("getShaderProgram of a plain node", node.getShaderProgram(), null);
check("getGLProgramState of a plain node", node.getGLProgramState(), null);
node.draw();
node.visit();
checkThrows("visit with one argument", function () { node.visit(1); },
            "js_cocos2dx_Node_visit : wrong number of arguments");
checkThrows("draw with a plain object", function () { node.draw({}, [], 0); }, "Invalid Native Object");
checkThrows("draw with a node as renderer", function () { node.draw(child, [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], 0); },
            "js_cocos2dx_Node_draw : wrong number of arguments");

// ---- hand-written setters ----
node.setPosition({x: 3, y: 4});
var a = node.getPosition();
node.setPosition(3, 4);
var b = node.getPosition();
check("setPosition with a point and with numbers", a.x + "," + a.y + "=" + b.x + "," + b.y, "3,4=3,4");
checkThrows("setPosition with three arguments", function () { node.setPosition(1, 2, 3); },
            "wrong number of arguments: 3, was expecting 1");
checkThrows("setContentSize with a number", function () { node.setContentSize(5); }, "Error processing arguments");
node.setContentSize(10, 20);
check("setContentSize with numbers", node.getContentSize().height, 20);
node.setAnchorPoint(0, 0);
check("convertToWorldSpace without argument", show(node.convertToWorldSpace()), '{"x":3,"y":4}');
checkThrows("convertToWorldSpace with two arguments", function () { node.convertToWorldSpace(1, 2); },
            "js_cocos2dx_CCNode_convertToWorldSpace : wrong number of arguments: 2, was expecting 0 or 1");
node.setAdditionalTransform([1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1]);
check("setAdditionalTransform with a matrix", node.convertToWorldSpace().x, 13);
node.setAdditionalTransform({a: 1, b: 0, c: 0, d: 1, tx: 0, ty: 5});
check("setAdditionalTransform with an affine transform", node.convertToWorldSpace().y, 9);
checkThrows("setAdditionalTransform with a short array", function () { node.setAdditionalTransform([1, 2]); },
            "array length error: 2, was expecting 16");
check("setAdditionalTransform with a number takes the affine form", thrown(function () {
    node.setAdditionalTransform(5);
}), "no exception");
checkThrows("setAdditionalTransform with null", function () { node.setAdditionalTransform(null); },
            "js_cocos2dx_Node_setAdditionalTransform : wrong number of arguments");
checkThrows("setColor without argument", function () { node.setColor(); },
            "js_cocos2dx_Node_setColor : wrong number of arguments: 0, was expecting 1");

// ---- colour and opacity ----
var tinted = new cc.Node();
tinted.setOpacity(300);
check("setOpacity keeps the low 8 bits", tinted.getOpacity(), 44);
tinted.setOpacity(-1);
check("setOpacity with -1", tinted.getOpacity(), 255);
var shade = new cc.Node();
var tint = new cc.Node();
shade.addChild(tint);
shade.setColor({r: 128, g: 255, b: 0});
shade.setOpacity(128);
tint.setColor({r: 255, g: 128, b: 255});
tint.setOpacity(128);
check("cascade is off by default", show(tint.getDisplayedColor()) + " " + tint.getDisplayedOpacity(),
      '{"r":255,"g":128,"b":255} 128');
shade.setCascadeColorEnabled(true);
shade.setCascadeOpacityEnabled(true);
check("cascade on gives the product", show(tint.getDisplayedColor()) + " " + tint.getDisplayedOpacity(),
      '{"r":128,"g":128,"b":0} 64');
shade.setOpacity(255);
check("the child follows a new parent value", tint.getDisplayedOpacity(), 128);
shade.setCascadeColorEnabled(false);
check("cascade off again", show(tint.getDisplayedColor()), '{"r":255,"g":128,"b":255}');
shade.setCascadeColorEnabled(true);
var plain = new cc.Node();
tint.removeFromParent();
plain.addChild(tint);
check("reparented under a node that does not cascade", show(tint.getDisplayedColor()), '{"r":255,"g":128,"b":255}');
tint.removeFromParent();
shade.addChild(tint);
check("reparented under a cascading node", show(tint.getDisplayedColor()), '{"r":128,"g":128,"b":0}');
tint.updateDisplayedColor({r: 0, g: 255, b: 255});
check("updateDisplayedColor", show(tint.getDisplayedColor()), '{"r":0,"g":128,"b":255}');
tint.updateDisplayedOpacity(0);
check("updateDisplayedOpacity", tint.getDisplayedOpacity(), 0);
check("opacity does not modify RGB on a plain node", tint.isOpacityModifyRGB(), false);
var fading = cc.ProtectedNode.create();
var kid = new cc.Node();
var guarded = new cc.Node();
fading.addChild(kid);
fading.addProtectedChild(guarded);
fading.setCascadeColorEnabled(true);
fading.setCascadeOpacityEnabled(true);
fading.setColor({r: 0, g: 0, b: 0});
fading.setOpacity(0);
check("a protected node cascades to both lists",
      show(kid.getDisplayedColor()) + show(guarded.getDisplayedColor()) + kid.getDisplayedOpacity() + guarded.getDisplayedOpacity(),
      '{"r":0,"g":0,"b":0}{"r":0,"g":0,"b":0}00');
fading.disableCascadeColor();
fading.disableCascadeOpacity();
check("disableCascadeColor and Opacity reset both lists",
      show(kid.getDisplayedColor()) + show(guarded.getDisplayedColor()) + kid.getDisplayedOpacity() + guarded.getDisplayedOpacity(),
      '{"r":255,"g":255,"b":255}{"r":255,"g":255,"b":255}255255');
check("getEventDispatcher gives the director's dispatcher object",
      node.getEventDispatcher() === director.getEventDispatcher() && node.getEventDispatcher() instanceof cc.EventDispatcher, true);

// ---- protected nodes ----
var holder = cc.ProtectedNode.create();
var part = new cc.Node();
holder.addProtectedChild(part, "1", "2");
check("addProtectedChild with numeric strings", part.getLocalZOrder() + "," + part.getTag(), "1,2");
check("getProtectedChildByTag", holder.getProtectedChildByTag(2), part);
check("getProtectedChildByTag of no child", holder.getProtectedChildByTag(9), null);
checkThrows("addProtectedChild with abc", function () { holder.addProtectedChild(new cc.Node(), 1, "abc"); },
            "js_cocos2dx_ProtectedNode_addProtectedChild : wrong number of arguments");
checkThrows("removeAllProtectedChildrenWithCleanup without argument",
            function () { holder.removeAllProtectedChildrenWithCleanup(); },
            "js_cocos2dx_ProtectedNode_removeAllProtectedChildrenWithCleanup : wrong number of arguments: 0, was expecting 1");
holder.removeProtectedChild(part);
check("removeProtectedChild", part.getParent(), null);
function Widget() { this.ctor(); }
Widget.prototype = Object.create(cc.ProtectedNode.prototype);
var widget = new Widget();
check("a subclass's inherited ctor ties a plain node", widget.getChildrenCount(), 0);
check("ProtectedNode functions refuse it", /^js_cocos2dx_ProtectedNode_addProtectedChild : Invalid Native Object$/.test(
      thrown(function () { widget.addProtectedChild(new cc.Node()); })), true);
check("NodeRGBA is a node", new cc.NodeRGBA() instanceof cc.Node, true);

// ---- scenes and layers ----
checkThrows("Scene.createWithSize without argument", function () { cc.Scene.createWithSize(); },
            "js_cocos2dx_Scene_createWithSize : wrong number of arguments");
var sized = cc.Scene.createWithSize({width: 100, height: 50});
check("Scene.createWithSize", sized.getContentSize().width + "x" + sized.getContentSize().height, "100x50");
check("getDefaultCamera", sized.getDefaultCamera() instanceof cc.Camera, true);
checkThrows("Scene.init with an argument", function () { sized.init(1); },
            "js_cocos2dx_Scene_init : wrong number of arguments: 1, was expecting 0");
checkThrows("Scene.render with a node", function () { sized.render(child); },
            "js_cocos2dx_Scene_render : Error processing arguments");
var layer = new cc.Layer();
check("Layer.init", layer.init(), true);
check("a layer has the window's size", layer.getContentSize().width, size.width);
check("a layer ignores its anchor for position", layer.isIgnoreAnchorPointForPosition(), true);
checkThrows("LayerColor.create with a colour and a number",
            function () { cc.LayerColor.create({r: 1, g: 2, b: 3, a: 4}, 5); },
            "js_cocos2dx_LayerColor_create : wrong number of arguments");
var colour = cc.LayerColor.create({r: 10, g: 20, b: 30, a: 40}, 30, 40);
check("LayerColor.create with a size", colour.getContentSize().width, 30);
check("blend function default", show(colour.getBlendFunc()), '{"src":770,"dst":771}');
checkThrows("LayerColor init with a string", function () { colour.init("red"); },
            "js_cocos2dx_LayerColor_initWithColor : wrong number of arguments");
var gradient = cc.LayerGradient.create({r: 255, g: 0, b: 0, a: 255}, {r: 0, g: 0, b: 255, a: 255});
check("gradient vector", show(gradient.getVector()), '{"x":0,"y":-1}');
gradient.setStartOpacity(300);
check("setStartOpacity keeps the low 8 bits", gradient.getStartOpacity(), 44);
gradient.setStartOpacity(-1);
check("setStartOpacity with -1", gradient.getStartOpacity(), 255);
check("gradient init reaches LayerColor's", gradient.init({r: 0, g: 0, b: 0, a: 0}), true);
checkThrows("LayerGradient.create with one colour", function () { cc.LayerGradient.create({r: 0, g: 0, b: 0, a: 0}); },
            "js_cocos2dx_LayerGradient_create : wrong number of arguments");

var first = cc.Layer.create();
var second = cc.Layer.create();
var multiplex = cc.LayerMultiplex.create(first, second, null);
check("LayerMultiplex.create with a trailing null", multiplex.getChildrenCount(), 1);
multiplex.switchTo(99);
check("switchTo(99) does nothing", multiplex.getChildren()[0], first);
multiplex.switchTo(1);
check("switchTo", multiplex.getChildren()[0], second);
var other = new cc.LayerMultiplex();
check("initWithArray skips a number", other.initWithArray([cc.Layer.create(), 5, cc.Layer.create()]), true);
checkThrows("initWithArray with a string", function () { other.initWithArray("x"); },
            "js_cocos2dx_LayerMultiplex_initWithArray : Error processing arguments");
check("LayerRGBA", cc.LayerRGBA.create() instanceof cc.Layer, true);

// ---- hostile ----
checkThrows("a new function on a plain object", function () { cc.Node.prototype.getCameraMask.call({}); },
            "js_cocos2dx_Node_getCameraMask : Invalid Native Object");
checkThrows("setPosition on a plain object", function () { cc.Node.prototype.setPosition.call({}, 1, 2); },
            "Invalid Native Object");

// ---- a frame: a translucent colour layer over black, a gradient beside it ----
director.setClearColor({r: 0, g: 0, b: 0, a: 255});
var scene = cc.Scene.create();
var left = cc.LayerColor.create({r: 255, g: 0, b: 0, a: 128}, size.width / 2, size.height);
var right = cc.LayerGradient.create({r: 0, g: 255, b: 0, a: 255}, {r: 0, g: 0, b: 255, a: 255});
right.changeWidth(size.width / 2);
right.setPosition(size.width / 2, 0);
scene.addChild(left);
scene.addChild(right);
// A child layer in a cascading parent draws in the product of their colours.
var warm = new cc.Node();
warm.setColor({r: 128, g: 255, b: 255});
warm.setCascadeColorEnabled(true);
warm.addChild(cc.LayerColor.create({r: 255, g: 128, b: 255, a: 255}, 100, 100));
scene.addChild(warm);
director.runWithScene(scene);

// A script component updates every frame once its owner runs; by then a
// node that nothing kept is gone.
var dead = cc.Node.create();
var updates = 0;
var ticker = new cc.Component();
ticker.setName("ticker");
ticker.update = function (dt) {
    updates++;
    if (updates === 2) {
        checkThrows("a new function on a destroyed node", function () { dead.getCameraMask(); },
                    "js_cocos2dx_Node_getCameraMask : Invalid Native Object");
        checkThrows("a callback setter on a destroyed node", function () { dead.setOnEnterCallback(null); },
                    "js_cocos2dx_Node_setOnEnterCallback : Invalid Native Object");
    }
    log("component update " + updates);
};
left.addComponent(ticker);

summary("layer bindings");

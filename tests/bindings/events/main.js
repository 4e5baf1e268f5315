require("../../script-support/check.js");

// ---- events: constructors and members ----
var custom = new cc.EventCustom("hello");
check("a custom event's name", custom.getEventName(), "hello");
check("a number name is its text", new cc.EventCustom(7).getEventName(), "7");
checkThrows("a custom event without a name", function () { new cc.EventCustom(); },
            "js_cocos2dx_EventCustom_constructor : Error processing arguments");
checkThrows("a custom event named by a boolean", function () { new cc.EventCustom(true); },
            "js_cocos2dx_EventCustom_constructor : Error processing arguments");
check("an event is of its class", custom instanceof cc.Event, true);
check("the custom type", custom.getType(), 6);
check("not stopped", custom.isStopped(), false);
custom.stopPropagation();
check("stopped", custom.isStopped(), true);
check("no current target", custom.getCurrentTarget(), null);
checkThrows("getType with an argument", function () { custom.getType(1); },
            "js_cocos2dx_Event_getType : wrong number of arguments: 1, was expecting 0");
check("an event of a type", new cc.Event(3).getType(), 3);

checkThrows("a mouse event without a type", function () { new cc.EventMouse(); },
            "js_cocos2dx_EventMouse_constructor : Error processing arguments");
var mouse = new cc.EventMouse(1);
mouse.setLocation(3, 4);
check("getLocationX", mouse.getLocationX(), 3);
check("getLocationY", mouse.getLocationY(), 4);
check("getLocation", show(mouse.getLocation()), show({ x: 3, y: 4 }));
mouse.setButton(2);
check("getButton", mouse.getButton(), 2);
mouse.setScrollData(1.5, -2);
check("scroll", mouse.getScrollX() + "," + mouse.getScrollY(), "1.5,-2");
checkThrows("a message names the member", function () { mouse.setLocation(1); },
            "js_cocos2dx_EventMouse_setCursorPosition : wrong number of arguments: 1, was expecting 2");

var acceleration = new cc.EventAcceleration({ x: 1, y: 2, z: 3, timestamp: 4 });
check("an acceleration event", acceleration.getType(), 2);
var touchEvent = new cc.EventTouch();
touchEvent.setEventCode(2);
check("a touch event's code", touchEvent.getEventCode(), 2);
checkThrows("a focus event of plain objects", function () { new cc.EventFocus({}, {}); },
            "Invalid Native Object");
checkThrows("a focus event of numbers", function () { new cc.EventFocus(1, 2); },
            "js_cocos2dx_EventFocus_constructor : Error processing arguments");

// ---- listeners ----
var plainListener = new cc.EventListenerTouchOneByOne();
check("a plain constructor makes a listener", plainListener instanceof cc.EventListener, true);
check("it is not available before its handlers", plainListener.checkAvailable(), false);
check("init", plainListener.init(), true);
plainListener.setSwallowTouches(1);
check("swallowing", plainListener.isSwallowTouches(), true);
checkThrows("create takes no arguments", function () { cc.EventListenerTouchOneByOne.create(1); },
            "wrong number of arguments: 1, was expecting 0");
var heard = [];
var listenerThis = null;
var named = cc.EventListenerCustom.create("ping", function (event) {
    listenerThis = this;
    heard.push(event.getEventName());
});
check("a custom listener", named instanceof cc.EventListenerCustom, true);
var copy = named.clone();
check("a clone is of its own class", copy instanceof cc.EventListenerCustom, true);
check("a clone is another listener", copy !== named, true);
checkThrows("create with one argument", function () { cc.EventListenerCustom.create("x"); },
            "js_cocos2dx_EventListenerCustom_create : wrong number of arguments");
var mouseListener = cc.EventListenerMouse.create();
check("a mouse listener clones as one", mouseListener.clone() instanceof cc.EventListenerMouse, true);
var samples = [];
var accelerometer = cc.EventListenerAcceleration.create(function (sample, event) {
    samples.push(sample.x + "," + sample.timestamp + "," + (event instanceof cc.EventAcceleration));
});

// ---- the dispatcher ----
var dispatcher = new cc.EventDispatcher();
dispatcher.addEventListenerWithFixedPriority(named, 1);
dispatcher.addEventListenerWithFixedPriority(copy, 2);
dispatcher.addEventListenerWithFixedPriority(accelerometer, 1);
dispatcher.dispatchEvent(new cc.EventCustom("ping"));
check("the listener and its clone hear the event", heard.join(), "ping,ping");
check("the callback's this is the class object", listenerThis, cc.EventListenerCustom);
dispatcher.dispatchEvent(acceleration);
check("acceleration reaches the script as a new object and the event", samples.join(), "1,4,true");

var added = dispatcher.addCustomListener("ping", 5);
check("addCustomListener with no function gives a listener", added instanceof cc.EventListenerCustom, true);
var dispatcherThis = null;
dispatcher.addCustomListener("pong", function (event) { dispatcherThis = this; heard.push("pong " + event.getEventName()); });
heard = [];
dispatcher.dispatchEvent(new cc.EventCustom("pong"));
check("addCustomListener's callback", heard.join(), "pong pong");
check("with the dispatcher as this", dispatcherThis, dispatcher);

heard = [];
dispatcher.setPriority(named, 3);
dispatcher.dispatchEvent(new cc.EventCustom("ping"));
check("setPriority reorders", heard.length, 2);
dispatcher.removeListener(copy);
heard = [];
dispatcher.dispatchEvent(new cc.EventCustom("ping"));
check("removeListener", heard.length, 1);
dispatcher.removeCustomListeners("ping");
heard = [];
dispatcher.dispatchEvent(new cc.EventCustom("ping"));
check("removeCustomListeners", heard.length, 0);

var stage = new cc.Node();
stage.retain();
stage.onEnter();
var parent = new cc.Node(), kid = new cc.Node();
stage.addChild(parent);
parent.addChild(kid);
function nodeListener(name) {
    return cc.EventListenerCustom.create("tap", function (event) { heard.push(name + (event.getCurrentTarget() ? "@" : "")); });
}
function tap() { heard = []; dispatcher.dispatchEvent(new cc.EventCustom("tap")); return heard.join(); }
dispatcher.addEventListenerWithSceneGraphPriority(nodeListener("parent"), parent);
dispatcher.addEventListenerWithSceneGraphPriority(nodeListener("kid"), kid);
check("the front-most node first, with its node as current target", tap(), "kid@,parent@");
dispatcher.pauseTarget(parent, true);
check("pauseTarget with its children", tap(), "");
dispatcher.resumeTarget(parent);
check("resumeTarget of the node alone", tap(), "parent@");
dispatcher.resumeTarget(parent, true);
checkThrows("pauseTarget with three arguments", function () { dispatcher.pauseTarget(parent, true, 1); },
            "js_cocos2dx_EventDispatcher_pauseEventListenersForTarget : wrong number of arguments: 3, was expecting 1");
dispatcher.removeListeners(parent);
check("removeListeners of a node leaves its children's", tap(), "kid@");
dispatcher.addEventListenerWithSceneGraphPriority(nodeListener("parent"), parent);
dispatcher.removeListeners(parent, true);
check("removeListeners of a node and its children", tap(), "");
var clicks = cc.EventListenerMouse.create();
clicks.onMouseDown = function (event) { heard.push("down " + event.getLocationX()); };
dispatcher.addEventListenerWithFixedPriority(clicks, 1);
function click() { heard = []; var e = new cc.EventMouse(1); e.setLocation(9, 1); dispatcher.dispatchEvent(e); return heard.join(); }
check("a mouse listener's handler method", click(), "down 9");
dispatcher.removeListeners(4);
check("removeListeners of a listener type", click(), "");
var noSignature = "js_cocos2dx_EventDispatcher_removeEventListenersForTarget : wrong number of arguments";
checkThrows("removeListeners without arguments", function () { dispatcher.removeListeners(); }, noSignature);
checkThrows("removeListeners with a word", function () { dispatcher.removeListeners("x"); }, noSignature);
checkThrows("removeListeners with a plain object", function () { dispatcher.removeListeners({}); },
            "Invalid Native Object");
checkThrows("addEventListenerWithFixedPriority with a plain object", function () {
    dispatcher.addEventListenerWithFixedPriority({}, 1);
}, "Invalid Native Object");
checkThrows("a plain this", function () { dispatcher.isEnabled.call({}); },
            "js_cocos2dx_EventDispatcher_isEnabled : Invalid Native Object");
dispatcher.setEnabled(false);
check("disabled", dispatcher.isEnabled(), false);
dispatcher.setEnabled(true);
dispatcher.removeAllListeners();
stage.onExit();
stage.release();
summary("event bindings");

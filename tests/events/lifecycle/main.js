require("../../script-support/check.js");

// Node and component events as a game sees them; then the script
// environment restarts, and all of it runs again on the new one.

// ---- a script subclass of a node overrides its lifecycle ----
var seen = [];
var Child = function () { this.ctor(); };
Child.prototype = Object.create(cc.Node.prototype);
["onEnter", "onExit", "onEnterTransitionDidFinish", "onExitTransitionDidStart"].forEach(function (name) {
    Child.prototype[name] = function (a) {
        seen.push(name + " " + a);
        cc.Node.prototype[name].call(this);
    };
});
var parent = new cc.Node();
var child = new Child();
var plain = new cc.Node();
parent.addChild(child);
parent.addChild(plain);
parent.onEnter();
parent.onEnterTransitionDidFinish();
check("the own methods get 1 and run the base", seen.join(), "onEnter 1,onEnterTransitionDidFinish 1");
check("the base ran for the child", child.isRunning(), true);
check("the base ran for the plain node", plain.isRunning(), true);
seen = [];
parent.onExitTransitionDidStart();
parent.onExit();
check("exit in order", seen.join(), "onExitTransitionDidStart 1,onExit 1");
check("the child left", child.isRunning(), false);

// ---- methods that are not functions, or that throw ----
var broken = new cc.Node();
var holder = new cc.Node();
holder.addChild(broken);
broken.onEnter = 5;
var error = thrown(function () { holder.onEnter(); });
check("a number as onEnter is a type error", /is not a function/.test(error), true);
check("the native enter still ran", broken.isRunning(), true);
broken.onExit = function () { throw new Error("exit failed"); };
checkThrows("an error in onExit reaches the caller", function () { holder.onExit(); }, "exit failed");
checkThrows("the base methods need a node", function () { cc.Node.prototype.onEnter.call({}); },
             "Invalid Native Object.");

// ---- components ----
var component = new cc.Component();
var updates = [];
component.update = function (dt) { updates.push(dt); };
component.onEnter = function () { updates.push("enter"); };
cc.Component.prototype.update.call(component, 0.5);
cc.Component.prototype.onEnter.call(component);
check("the engine's update reaches the own update with 1; the base enter does not come back",
            updates.join(), "1");

// ---- a keyboard event, its class made again with each environment ----
this.parseKeyCode = function (code) { return code; };
check("a keyboard event is an event", new cc.EventKeyboard(65, true) instanceof cc.Event, true);

summary("events");
__restartVM();

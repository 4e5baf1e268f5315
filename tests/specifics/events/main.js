require("../../script-support/check.js");

var global = this;

// ---- keyboard events that scripts make ----
checkThrows("an EventKeyboard without parseKeyCode",
            function () { new cc.EventKeyboard("a", true); },
            "js_cocos2dx_EventKeyboard_constructor : Error processing arguments");
var parsed = [];
global.parseKeyCode = function (key, pressed) {
    parsed.push(key + "/" + pressed + "/" + arguments.length);
    return key === "a" ? 124 : key;
};
var key = new cc.EventKeyboard("a", true);
check("an EventKeyboard is an Event", key instanceof cc.Event, true);
check("parseKeyCode gets every argument", parsed.join(), "a/true/2");
check("its native", key.__nativeObj, true);
checkThrows("a key code that does not convert", function () { new cc.EventKeyboard({}); },
            "js_cocos2dx_EventKeyboard_constructor : Error processing arguments");

// ---- the touches of a touch event ----
var event = new cc.EventTouch();
var first = new cc.Touch();
first.setTouchInfo(7, 10, 20);
var second = new cc.Touch();
event.setTouches([first, null, 5, {}, second]);
var touches = event.getTouches();
check("setTouches keeps only the touches", touches.length, 2);
check("in order, as their own objects", touches[0] === first && touches[1] === second, true);
checkThrows("getTouches with an argument", function () { event.getTouches(1); },
            "js_cocos2dx_EventTouch_getTouches : wrong number of arguments: 1, was expecting 0");
checkThrows("setTouches with two", function () { event.setTouches([], []); },
            "js_cocos2dx_EventTouch_setTouches : wrong number of arguments: 2, was expecting 1");
checkThrows("getTouches on a plain object", function () { cc.EventTouch.prototype.getTouches.call({}); },
            "js_cocos2dx_EventTouch_getTouches : Invalid Native Object");

summary("event natives");

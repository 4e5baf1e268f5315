// Every function that the registration tables publish, called with arguments
// it does not take: each call must return or throw. A native that fails
// without leaving an exception stops the script where it stands (try/catch
// never runs); the sweep notices because the statement after the call never
// runs, names the call, and goes on with the next one in the next frame.
// Before it: the messages of the calls that used to fail that way.
require("../../script-support/check.js");

var director = cc.Director.getInstance();
director.setAnimationInterval(0.001);
var scene = new cc.Scene();
director.runWithScene(scene);

// ---- the constructors that refuse `new`, and what they name instead ----

function refusal(make) {
    return thrown(function () { new make(); });
}
check("the director names how to reach it", refusal(cc.Director),
      "cc.Director cannot be made with new: use cc.Director.getInstance()");
check("the file utilities name how to reach them", refusal(cc.FileUtils),
      "cc.FileUtils cannot be made with new: use cc.FileUtils.getInstance()");
check("a helper class names its static functions", refusal(ccui.Helper),
      "ccui.Helper cannot be made with new: use the static functions of ccui.Helper");
[cc.Action, cc.ActionEase, cc.ActionInstant, cc.ActionInterval, cc.Application, cc.AsyncTaskPool, cc.AudioEngine,
 cc.BaseLight, cc.ComponentContainer, cc.Configuration, cc.EaseBounce, cc.EaseElastic, cc.EaseRateAction,
 cc.EventListener, cc.FiniteTimeAction, cc.GLView, cc.Grid3DAction, cc.GridAction, cc.Manifest, cc.PlistParser,
 cc.SpriteFrameCache, cc.TiledGrid3DAction, cc.TransitionEaseScene, ccs.ActionManager, ccs.ArmatureDataManager,
 ccs.BatchNode, ccs.ColliderBody, ccs.ColliderDetector, ccs.ColliderFilter, ccs.DecorativeDisplay,
 ccs.InputDelegate, jsb.Sprite3DCache].forEach(function (make) {
    var message = refusal(make);
    check("new " + make.name + " is refused with a message",
          / cannot be made with new: use \S/.test(message) && message.indexOf(make.name + " cannot") >= 0, true);
});

// ---- wrong argument counts and values that do not convert ----

var request = new XMLHttpRequest();
var fish = new TqFishScript_AUTO();
var net = new XJnet();
var messages = [
    ["__jsc__.addGCRootObject()", function () { __jsc__.addGCRootObject(); },
     "__jsc__.addGCRootObject : wrong number of arguments: 0, was expecting 1"],
    ["__jsc__.removeGCRootObject({}, {})", function () { __jsc__.removeGCRootObject({}, {}); },
     "__jsc__.removeGCRootObject : wrong number of arguments: 2, was expecting 1"],
    ["cc.Label.createWithTTF({})", function () { cc.Label.createWithTTF({}); },
     "js_cocos2dx_Label_createWithTTF : wrong number of arguments: 1, was expecting 2 to 4"],
    ["setRequestHeader('a')", function () { request.setRequestHeader("a"); },
     "invalid call: MinXmlHttpRequest::setRequestHeader: a header name and a value are needed"],
    ["send({})", function () { request.send({}); },
     "invalid call: MinXmlHttpRequest::send: the body must be a string, an ArrayBuffer or a typed array"],
    ["send(12345)", function () { request.send(12345); },
     "invalid call: MinXmlHttpRequest::send: the body must be a string, an ArrayBuffer or a typed array"],
    ["getResponseHeader()", function () { request.getResponseHeader(); },
     "invalid call: MinXmlHttpRequest::getResponseHeader: the header name must be a string"],
    ["getResponseHeader(1)", function () { request.getResponseHeader(1); },
     "invalid call: MinXmlHttpRequest::getResponseHeader: the header name must be a string"],
    ["setCompletedAnimationCallback()",
     function () { new cc.BuilderAnimationManager().setCompletedAnimationCallback(); },
     "js_cocos2dx_CCBAnimationManager_setCompletedAnimationCallback : wrong number of arguments: 0, was expecting 1 or 2"],
    ["cc._Reader.create().load()", function () { cc._Reader.create().load(); },
     "js_cocos2dx_CCBReader_readNodeGraphFromFile : wrong number of arguments: 0, was expecting 1 to 3"],
    ["LoadNormalTrackBind(1)", function () { fish.LoadNormalTrackBind(1); },
     "invalid call: TqFishScript_AUTO::LoadNormalTrackBind"],
    ["ReleaseScriptInfoBind(1)", function () { fish.ReleaseScriptInfoBind(1); },
     "invalid call: TqFishScript_AUTO::ReleaseScriptInfoBind"],
    ["send_room({})", function () { net.send_room({}); },
     "invalid call send_room: XJnet::send_room takes a string, an ArrayBuffer or a typed array"],
    ["set_room_keeplive(12345)", function () { net.set_room_keeplive(12345); },
     "invalid call set_room_keeplive: XJnet::set_room_keeplive takes a string, an ArrayBuffer or a typed array"],
    ["setTouches(5)", function () { new cc.EventTouch().setTouches(5); },
     "js_cocos2dx_EventTouch_setTouches : Error processing arguments: an array of touches"],
    ["setMargin(12345)", function () { new ccui.LayoutParameter().setMargin(12345); },
     "js_cocos2dx_LayoutParameter_setMargin : Error processing arguments: a margin object or four numbers"],
    ["require of a missing file", function () { require("no-such-file.js"); },
     "require : the script file \"no-such-file.js\" is not found"],
    ["executeScript of a missing file", function () { executeScript("no-such-file.js"); },
     "executeScript : the script file \"no-such-file.js\" is not found"],
    ["__jsc__.executeScript of a missing file", function () { __jsc__.executeScript("no-such-file.js"); },
     "__jsc__.executeScript : the script file \"no-such-file.js\" is not found"],
    ["require of a file that throws", function () { require("throws.js"); }, "thrown by the required file"],
];
// The armature records' list fields set to what is no array.
[5, null, {}, "x"].forEach(function (value) {
    messages.push(["vertextList = " + show(value), function () { new ccs.ContourData().vertextList = value; },
                   "js_set_ContourData_vertexList : Error processing arguments: an array of points"]);
    messages.push(["contourDataList = " + show(value), function () { new ccs.TextureData().contourDataList = value; },
                   "js_set_TextureData_contourDataList : Error processing arguments: an array of contours"]);
});
messages.forEach(function (row) { check(row[0] + " throws", thrown(row[1]), row[2]); });
var after = false;
try {
    require("throws.js");
} catch (e) {
    after = true;
}
check("the caller of require goes on after what the file threw", after, true);

// ---- the sweep ----

// Calls that end or restart the run, draw inside the frame, reach past the
// machine or write into the game folder are left out: they are not what the
// sweep looks for. So are the physics functions that make a structure by
// handle ("spaceNew", "bodyNewStatic", "bodyAlloc") and the shader program
// of "createWithString": only the script frees those.
var skipped = /^(end|restart|__restartVM|mainLoop|drawScene|openURL|loadRemoteImg|popScene|popToRootScene|popToSceneStackLevel|stopAnimation|pause|setOpenGLView|setScheduler|setActionManager|setEventDispatcher|setNotificationNode|runWithScene|replaceScene|pushScene|release|retain|autorelease|write.*|createDirectory|removeDirectory|removeFile|renameFile|downloadFailedAssets|checkUpdate|update|\w+New|\w+NewStatic|\w+Alloc|createWithString)$/;
var skippedOwners = /^(WebSocket|SocketIO|.*AssetsManager.*)$/;
var spaces = ["cc", "ccui", "ccs", "sp", "jsb", "gl", "cp", "__jsc__"];
var globalClasses = ["XMLHttpRequest", "XJnet", "XJutil", "JSBUtil4GuanDan", "TqFishScript_AUTO", "TqSoundManager_AUTO"];
var globalFunctions = ["require", "executeScript", "log", "forceGC", "__getPlatform", "__getOS", "__getVersion",
                       "__cleanScript", "__isObjectValid", "garbageCollect"];
var stranger = new cc.Touch();

// A value whose every conversion throws `marker`: a Proxy whose traps throw,
// an object whose valueOf and toString throw. A call that ran one of them
// must end with that exception itself (no other error in its place, no
// other form of the function tried after it, no return as if nothing
// happened); the sweep names any call that does otherwise.
var marker = {thrown: "by a conversion"};
var trapped = false;
function throwMarker() {
    trapped = true;
    throw marker;
}
var throwingProxy = new Proxy({}, {
    get: throwMarker, has: throwMarker, ownKeys: throwMarker, getOwnPropertyDescriptor: throwMarker,
    getPrototypeOf: throwMarker
});
var throwingNumber = {valueOf: throwMarker, toString: throwMarker};
var argumentSets = [[], [undefined], [null], [{}], [[]], [12345], [NaN], [-1], [1e10], [1e300], [-Infinity], ["x"],
                    [stranger], [1, 2, 3, 4, 5, 6, 7, 8, 9], [throwingProxy], [throwingNumber],
                    [0, throwingNumber], ["x", "y", throwingNumber], [throwingProxy, throwingProxy, throwingProxy, 0]];

var work = [];
var running = null;
var fellThrough = [];
var swallowed = [];
var callsMade = 0;

// One job per argument set: `call(set)`.
function callEach(label, call) {
    argumentSets.forEach(function (set, index) {
        work.push({label: label + " #" + index, call: function () { call(set); }});
    });
}

function construct(make, set) {
    return new (Function.prototype.bind.apply(make, [null].concat(set)))();
}

function functionNames(object) {
    return Object.getOwnPropertyNames(object).filter(function (name) {
        var property = Object.getOwnPropertyDescriptor(object, name);
        return typeof property.value === "function" && name !== "constructor" && !skipped.test(name);
    }).sort();
}

// An object of the class to call its prototype's functions on: new, else the
// class's own create, else its instance.
function instanceOf(make) {
    var made = null;
    [function () { return new make(); }, function () { return make.create(); },
     function () { return make.getInstance(); }].some(function (attempt) {
        try { made = attempt(); } catch (e) { made = null; }
        return made !== null && typeof made === "object";
    });
    return made;
}

function planFunctions(label, holder) {
    functionNames(holder).forEach(function (name) {
        callEach(label + "." + name, function (set) { holder[name].apply(holder, set); });
    });
}

// The accessor properties of a prototype, each read and set with the first
// value of every set.
function planAccessors(label, prototype, object) {
    Object.getOwnPropertyNames(prototype).sort().forEach(function (name) {
        var property = Object.getOwnPropertyDescriptor(prototype, name);
        if (property.get) {
            callEach(label + ".prototype." + name + " (read)", function () {
                var target = object();
                if (target) property.get.call(target);
            });
        }
        if (property.set) {
            callEach(label + ".prototype." + name + " (set)", function (set) {
                var target = object();
                if (target) property.set.call(target, set[0]);
            });
        }
    });
}

// The classes, each with an object of its own or of a subclass, made when
// first needed: the functions of a class that scripts cannot make (an
// abstract one) run on an object of a class below it.
var classes = [];
function objectFor(entry) {
    if (entry.instance !== undefined) return entry.instance;
    entry.instance = instanceOf(entry.make);
    for (var i = 0; !entry.instance && i < classes.length; i++) {
        var other = classes[i];
        if (other !== entry && other.make.prototype instanceof entry.make) {
            entry.instance = instanceOf(other.make);
        }
    }
    return entry.instance;
}

function planClass(label, make) {
    var entry = {make: make, instance: undefined};
    classes.push(entry);
    callEach("new " + label, function (set) { construct(make, set); });
    planFunctions(label, make);
    functionNames(make.prototype).forEach(function (name) {
        callEach(label + ".prototype." + name, function (set) {
            var instance = objectFor(entry);
            if (instance) instance[name].apply(instance, set);
        });
    });
    planAccessors(label, make.prototype, function () { return objectFor(entry); });
}

function isClass(value) {
    return typeof value === "function" && value.prototype && Object.getOwnPropertyNames(value.prototype).length > 1;
}

function plan() {
    var global = this;
    var seen = [];
    spaces.forEach(function (space) {
        var holder = global[space];
        if (!holder || skippedOwners.test(space)) return;
        planFunctions(space, holder);
        Object.getOwnPropertyNames(holder).sort().forEach(function (name) {
            var value = Object.getOwnPropertyDescriptor(holder, name).value;
            var label = space + "." + name;
            if (!value || typeof value !== "object" && !isClass(value)) return;
            if (skippedOwners.test(label) || seen.indexOf(value) >= 0) return;
            seen.push(value);
            if (isClass(value)) {
                planClass(label, value);
            } else if (Object.getPrototypeOf(value) === Object.prototype) {
                planFunctions(label, value);
            }
        });
    });
    globalClasses.forEach(function (name) { planClass(name, global[name]); });
    globalFunctions.forEach(function (name) {
        callEach(name, function (set) { global[name].apply(global, set); });
    });
}

plan();
check("the sweep has the published functions to call", work.length > 30000, true);

function finish() {
    check("no call fell through without an exception", fellThrough.join(", "), "");
    check("every call whose conversion threw ended with that exception", swallowed.join(", "), "");
    check("every call was made", callsMade, work.length);
    summary("failed-calls-throw");
    director.getScheduler().unscheduleAllForTarget(sweeper);
    director.end();
}

// A slice of the work each frame. A call that falls through ends the slice
// with `running` still set; the next frame names it and goes on after it.
var sweeper = {};
var next = 0;
director.getScheduler().scheduleCallbackForTarget(sweeper, function () {
    if (running) {
        log("fell through: " + running);
        fellThrough.push(running);
        running = null;
    }
    // What the calls may have set the frame interval to is put back first.
    director.setAnimationInterval(0.001);
    var started = Date.now();
    while (next < work.length && Date.now() - started < 100) {
        var item = work[next++];
        running = item.label;
        callsMade++;
        trapped = false;
        var caught = null;
        try {
            item.call();
        } catch (e) {
            // Refused with an exception: what a failed call must do.
            caught = e;
        }
        if (trapped && caught !== marker) {
            var ending = caught ? "threw " + (caught.message || caught) : "returned";
            log("conversion's exception lost: " + item.label + " " + ending);
            swallowed.push(item.label);
        }
        running = null;
    }
    director.setAnimationInterval(0.001);
    if (next >= work.length) finish();
}, 0, 4294967294, 0, false);

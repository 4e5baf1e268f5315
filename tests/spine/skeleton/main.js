require("../../script-support/check.js");

// "sp" through the real client. Two skeletons are drawn and the last frame
// is captured (pixels.txt; frame y = 639 - world y): A at (200, 400) in its
// setup pose (red body, green hand 60 to the right, an additive green glow
// over a red base 80 below, a red mesh triangle to the left) and B at
// (600, 400) half way through "turn" (its arm turned 45 degrees); two more
// below show the debug drawing and the node's opacity.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// ---- registration ----
check("sp publishes Skeleton", typeof sp.Skeleton, "function");
check("sp publishes SkeletonAnimation", typeof sp.SkeletonAnimation, "function");
check("no SkeletonRenderer name", sp.SkeletonRenderer, undefined);
check("SkeletonAnimation inherits Skeleton", Object.getPrototypeOf(sp.SkeletonAnimation.prototype), sp.Skeleton.prototype);
check("Skeleton inherits Node", Object.getPrototypeOf(sp.Skeleton.prototype), cc.Node.prototype);
check("ctor on SkeletonAnimation only", [sp.SkeletonAnimation.prototype.hasOwnProperty("ctor"),
                                        sp.Skeleton.prototype.hasOwnProperty("ctor")].join(), "true,false");

// ---- constructors and create ----
var empty = new sp.Skeleton();
check("no arguments: no skeleton", empty.getSkeleton(), null);
check("no skeleton: no bone", empty.findBone("root"), null);
check("no skeleton: no state", new sp.SkeletonAnimation().getState(), null);
var ctorArgs = null;
sp.Skeleton.prototype._ctor = function (a, b) { ctorArgs = [a, b].join(); };
new sp.Skeleton("missing.json", "parts.atlas");
delete sp.Skeleton.prototype._ctor;
check("_ctor receives the constructor's arguments", ctorArgs, "missing.json,parts.atlas");
check("missing files leave an empty node", new sp.Skeleton("missing.json", "parts.atlas").getSkeleton(), null);
var loaded = new sp.SkeletonAnimation("parts.json", "parts.atlas");
check("two files load at scale 1", JSON.stringify(loaded.getSkeleton()),
      '{"x":0,"y":0,"flipX":0,"flipY":0,"time":0,"boneCount":3,"slotCount":6}');
check("a scale halves the bones", new sp.Skeleton("parts.json", "parts.atlas", 0.5).findBone("hand").x, 30);
var constructorMessage = "js_cocos2dx_spine_SkeletonAnimation_constructor : wrong number of arguments";
checkThrows("NaN scale", function () { new sp.SkeletonAnimation("parts.json", "parts.atlas", NaN); }, constructorMessage);
checkThrows("one argument", function () { new sp.SkeletonAnimation("parts.json"); }, constructorMessage);
check("create of a missing file is null", sp.SkeletonAnimation.create("missing.json", "parts.atlas"), null);
check("create of a broken file is null", sp.Skeleton.create("broken.json", "parts.atlas"), null);
check("create loads", sp.SkeletonAnimation.create("parts.json", "parts.atlas", 1) instanceof sp.SkeletonAnimation, true);
checkThrows("create with one argument", function () { sp.SkeletonAnimation.create("parts.json"); },
            "js_cocos2dx_spine_SkeletonAnimation_createWithFile : wrong number of arguments");
var late = new sp.SkeletonAnimation();
late.initWithFile("parts.json", "parts.atlas");
check("initWithFile loads into an empty node", late.getSkeleton().boneCount, 3);
checkThrows("initWithFile with one argument", function () { late.initWithFile("parts.json"); },
            "js_cocos2dx_spine_SkeletonRenderer_initWithFile : wrong number of arguments");
var sub = {};
Object.setPrototypeOf(sub, sp.SkeletonAnimation.prototype);
sub.ctor("parts.json", "parts.atlas");
check("ctor loads nothing", sub.getSkeleton(), null);

// ---- skins, attachments, plain functions ----
check("setSkin of a skin", loaded.setSkin("alt"), true);
check("setSkin of no skin", loaded.setSkin("nope"), false);
check("setAttachment of an attachment", loaded.setAttachment("hand", "other"), true);
check("setAttachment of none", loaded.setAttachment("hand", "nope"), false);
check("the blend function", JSON.stringify(loaded.getBlendFunc()), '{"src":1,"dst":771}');
loaded.setTimeScale(2);
check("time scale", loaded.getTimeScale(), 2);
checkThrows("clearTrack with two arguments", function () { loaded.clearTrack(1, 2); },
            "js_cocos2dx_spine_SkeletonAnimation_clearTrack : wrong number of arguments: 2, was expecting 0");

// ---- functions that always fail ----
checkThrows("setTrackStartListener", function () { loaded.setTrackStartListener({}, function () {}); },
            "js_cocos2dx_spine_SkeletonAnimation_setTrackStartListener : Error processing arguments");
checkThrows("setTrackStartListener with one argument", function () { loaded.setTrackStartListener({}); },
            "js_cocos2dx_spine_SkeletonAnimation_setTrackStartListener : wrong number of arguments: 1, was expecting 2");
checkThrows("setTrackEndListener", function () { loaded.setTrackEndListener({}, null); },
            "js_cocos2dx_spine_SkeletonAnimation_setTrackEndListener : Error processing arguments");
checkThrows("onTrackEntryEvent", function () { loaded.onTrackEntryEvent(0, 0, {}, 0); },
            "js_cocos2dx_spine_SkeletonAnimation_onTrackEntryEvent : Error processing arguments");
checkThrows("onAnimationStateEvent with three", function () { loaded.onAnimationStateEvent(0, 0, {}); },
            "js_cocos2dx_spine_SkeletonAnimation_onAnimationStateEvent : wrong number of arguments: 3, was expecting 4");
checkThrows("initWithData", function () { loaded.initWithData({}, true); },
            "js_cocos2dx_spine_SkeletonRenderer_initWithData : Error processing arguments");
checkThrows("initWithData with three", function () { loaded.initWithData({}, true, 1); },
            "js_cocos2dx_spine_SkeletonRenderer_initWithData : wrong number of arguments: 3, was expecting 1");

// ---- the hand-written natives and the converters ----
var root = loaded.findBone("root");
check("a bone's properties in order", Object.keys(root).join(),
      "data,x,y,rotation,scaleX,scaleY,m00,m01,worldX,m10,m11,worldY,worldRotation,worldScaleX,worldScaleY");
check("root has no parent", root.parent, undefined);
var hand = loaded.findBone("hand");
check("two levels up is the root", hand.parent.parent.data.name, "root");
check("three levels up is nothing", hand.parent.parent.parent, undefined);
check("bone data of a child names its parent", hand.data.parent.name, "arm");
check("no such bone", loaded.findBone("nope"), null);
checkThrows("findBone without a name", function () { loaded.findBone(); }, "wrong number of arguments: 0, was expecting 1");
checkThrows("findBone on a plain object", function () { sp.Skeleton.prototype.findBone.call({}, "root"); },
            "Invalid Native Object");
var slot = loaded.findSlot("empty");
check("a slot's properties in order", Object.keys(slot).join(), "r,g,b,a,bone,attachment,data");
check("an empty slot shows nothing", slot.attachment, null);
check("its data names no attachment", slot.data.attachmentName, null);
check("slot data in order", Object.keys(slot.data).join(), "name,attachmentName,r,g,b,a,additiveBlending,boneData");
check("the additive slot", loaded.findSlot("glow").data.additiveBlending, 1);
check("getAttachment", JSON.stringify(loaded.getAttachment("hand", "hand")), '{"name":"hand","type":0}');
check("a mesh attachment's type", loaded.getAttachment("mesh", "tri").type, 2);
checkThrows("getAttachment with one name", function () { loaded.getAttachment("hand"); },
            "wrong number of arguments: 1, was expecting 2");
loaded.setDebugBones(true);
loaded.setDebugSolots(0);
check("debug switches", [loaded.getDebugBonesEnabled(), loaded.getDebugSlotsEnabled()].join(), "true,false");
check("setAnimation of no animation", loaded.setAnimation(0, "nope", true), null);
checkThrows("setAnimation with two", function () { loaded.setAnimation(0, "idle"); },
            "wrong number of arguments: 2, was expecting 3");
var entry = loaded.setAnimation(0, "idle", true);
check("a track entry's properties", Object.keys(entry).join(),
      "delay,time,lastTime,endTime,timeScale,mixTime,mixDuration,animation");
check("its animation", JSON.stringify(entry.animation),
      '{"duration":0.5,"timelineCount":1,"name":"idle","timelines":{"type":2}}');
check("getCurrent reads track 0", loaded.getCurrent().animation.name, "idle");
check("an empty track", loaded.getCurrent(3), null);
checkThrows("getCurrent with two", function () { loaded.getCurrent(0, 1); },
            "wrong number of arguments: 2, was expecting 1");
check("addAnimation with three queues after the end", loaded.addAnimation(0, "turn", false).delay, 0.5);
checkThrows("addAnimation with five", function () { loaded.addAnimation(0, "turn", false, 0, 1); },
            "wrong number of arguments: 5, was expecting 3");
check("the queued entry", loaded.getCurrent().next.animation.name, "turn");
loaded.setMix("idle", "turn", 0.5);
loaded.setTimeScale(1);
loaded.update(0.5);
loaded.update(0.1);
var mixing = loaded.getCurrent();
check("the mix started", [mixing.animation.name, mixing.previous.animation.name, mixing.mixDuration].join(),
      "turn,idle,0.5");
check("entries leading back are converted once", mixing.previous.next, undefined);
check("the state", JSON.stringify(loaded.getState()), '{"timeScale":1,"trackCount":1}');

// ---- listeners ----
var heard = [];
var player = new sp.SkeletonAnimation("parts.json", "parts.atlas");
player.setStartListener(function (track) { heard.push("start " + track + " " + (this === player)); });
player.setEndListener(function (track) { heard.push("end " + track); });
player.setCompleteListener(function (track, count) { heard.push("complete " + track + " " + count); });
player.setEventListener(function (track, event) { heard.push("event " + track + " " + JSON.stringify(event)); });
player.setAnimation(0, "idle", true);
player.update(0.25);
player.update(0.25);
player.setCompleteListener(null);
player.update(0.5);
player.setAnimation(0, "turn", false);
player.update(0.5);
check("listeners in order", heard.join("|"),
      "start 0 true|complete 0 1|end 0|start 0 true|event 0 " +
      '{"data":{"name":"step","intValue":3,"floatValue":1.5,"stringValue":"left"},' +
      '"intValue":3,"floatValue":1.5,"stringValue":"left"}');
player.setEndListener(function () { throw new Error("thrown from an end listener"); });
player.clearTrack();
check("a throwing listener ends its call only", player.getCurrent(), null);
player.setEndListener(5);
player.setAnimation(1, "idle", true);
player.clearTracks();
check("clearTracks empties the tracks", player.getCurrent(1), null);

var reloader = new sp.SkeletonAnimation("parts.json", "parts.atlas");
reloader.setStartListener(function () {
    this.setStartListener(null);
    this.initWithFile("parts.json", "parts.atlas");
});
check("a start listener that reloads its node", reloader.setAnimation(0, "idle", true), null);
check("the reloaded node plays nothing", reloader.getCurrent(), null);

// ---- drawing ----
var still = new sp.SkeletonAnimation("parts.json", "parts.atlas");
still.setPosition(200, 400);
scene.addChild(still);
var turning = sp.SkeletonAnimation.create("parts.json", "parts.atlas");
turning.setPosition(600, 400);
scene.addChild(turning);
// C at (400.5, 150.5) with its bones and slot outlines drawn over it (on
// pixel centres, so the lines land on whole pixels); D at (800, 150) at half
// opacity.
var debugged = new sp.SkeletonAnimation("parts.json", "parts.atlas");
debugged.setPosition(400.5, 150.5);
debugged.setDebugBonesEnabled(true);
debugged.setDebugSolots(true);
scene.addChild(debugged);
var faded = new sp.SkeletonAnimation("parts.json", "parts.atlas");
faded.setPosition(800, 150);
faded.setOpacity(128);
scene.addChild(faded);
var steps = [];
turning.setEventListener(function (track, event) { steps.push(event.data.name); });

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames === 1) {
        // Half way through "turn", then held there.
        turning.setAnimation(0, "turn", false);
        turning.update(0.5);
        turning.pause();
        check("the event at half way fired", steps.join(), "step");
        check("the arm turned half way", turning.findBone("arm").worldRotation, 45);
        summary("spine");
    }
});

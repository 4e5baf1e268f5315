require("../../script-support/check.js");

// Armatures in the real client at 1/60 s a frame. The picture armature at
// (200, 200) waves its arm from 0 to 90 degrees over 10 frames and is
// paused at frame 5; a second at (200, 100) shows its arm's second skin; a
// third at (80, 100) is drawn by the batch node that holds it.
// The last frame is captured (pixels.txt; frame y = 639 - world y).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var manager = ccs.ArmatureDataManager.getInstance();

function describeAnimation(animation) {
    return animation.movementNames.map(function (name) {
        var m = animation.movementDataDic[name];
        return [m.name, m.duration, m.durationTo, m.durationTween, m.loop, m.tweenEasing, m.scale].join(" ");
    }).join("; ");
}
function describeTexture(name) {
    var t = manager.getTextureData(name);
    return [t.name, t.width, t.height, t.pivotX, t.pivotY, t.contourDataList.length].join(" ");
}

// ---- the two file forms through the accessors ----
manager.addArmatureFileInfo("hero.xml");
var fromXml = describeAnimation(manager.getAnimationData("hero")) + " | " + describeTexture("arm");
manager.removeArmatureFileInfo("hero.xml");
check("removing a file removes its data", manager.getAnimationData("hero"), null);
manager.addArmatureFileInfo("hero.ExportJson");
var fromJson = describeAnimation(manager.getAnimationData("hero")) + " | " + describeTexture("arm");
check("the XML and JSON forms load alike", fromXml, fromJson);
check("the movements as loaded", fromJson,
      "wave 10 0 10 true 0 1; rise 10 4 10 false 0 1; blink 2 0 2 true 0 1 | arm 40 10 0 0.5 1");
check("the armature data is there by name", Object.keys(manager.getArmatureDatas()).join(), "hero");
check("armature data reaches scripts as null", manager.getArmatureData("hero"), null);
check("a malformed file adds nothing", (manager.addArmatureFileInfo("broken.ExportJson"),
      Object.keys(manager.getAnimationDatas()).join()), "hero");

// ---- the picture armature: a tween at frame 5 ----
var hero = ccs.Armature.create("hero");
hero.setPosition(200, 200);
scene.addChild(hero);
var owner = {name: "owner"};
var frameEvents = [];
hero.getAnimation().setFrameEventCallFunc(function (bone, name, origin, current) {
    frameEvents.push([bone instanceof ccs.Bone, bone.getName(), name, origin, current, this === owner].join());
}, owner);
hero.getAnimation().play("wave");

// ---- a looping and a completing armature (not drawn) ----
function hidden() {
    var armature = ccs.Armature.create("hero");
    armature.setVisible(false);
    scene.addChild(armature);
    return armature;
}
var looper = hidden();
var loopEvents = [];
looper.getAnimation().setMovementEventCallFunc(function (armature, type, id) {
    loopEvents.push([armature === looper, type, id, this === undefined || this === null || this === globalThis].join());
});
looper.getAnimation().playWithIndex(2);
var once = hidden();
var onceEvents = [];
once.getAnimation().setMovementEventCallFunc(function (armature, type, id) { onceEvents.push(type + " " + id); });
once.getAnimation().play("rise", 0, 0);
var thrower = hidden();
var throws = 0;
thrower.getAnimation().setMovementEventCallFunc(function () {
    throws++;
    throw new Error("thrown from a movement callback");
});
thrower.getAnimation().play("blink");

// ---- the second armature: a skin swapped by index ----
var switcher = ccs.Armature.create("hero");
switcher.setPosition(200, 100);
scene.addChild(switcher);
switcher.getBone("arm").changeDisplayWithIndex(1, true);
check("the swapped skin is a Skin", switcher.getBone("arm").getDisplayRenderNode() instanceof ccs.Skin, true);
check("the topmost bone at the arm's joint is the arm", switcher.getBoneAtPoint(205, 118).getName(), "arm");
check("the body below it", switcher.getBoneAtPoint(200, 90).getName(), "body");
check("no bone far away", switcher.getBoneAtPoint(400, 400), null);

// ---- an armature in a batch node at (80, 100), drawn with it ----
var batch = ccs.BatchNode.create();
var batched = ccs.Armature.create("hero");
batched.setPosition(80, 100);
batch.addChild(batched);
scene.addChild(batch);
check("the armature knows its batch node", batched.getBatchNode() === batch, true);

// ---- asynchronous loading ----
var holder = {name: "holder"};
var progress = [], missing = [];
var tick = 0;
var askedAt = director.getTotalFrames();
manager.addArmatureFileInfoAsync("hero0.png", "hero0.plist", "hero.ExportJson", function (share) {
    progress.push([share, this.name === "holder", director.getTotalFrames() > askedAt].join());
}, holder);
holder = null; // the loader keeps it
manager.addArmatureFileInfoAsync("missing.ExportJson", function (share) { missing.push(share + " " + this.name); },
                                 {name: "lost"});

var waveChecked = false;
scene.schedule(function () {
    tick++;
    forceGC();
    var animation = hero.getAnimation();
    if (!waveChecked && animation.getCurrentFrameIndex() === 5) {
        waveChecked = true;
        var m = hero.getBone("arm").getNodeToArmatureTransform();
        check("after 5 frames the arm is at 45 degrees", Math.round(Math.atan2(m[1], m[0]) * 180 / Math.PI), 45);
        animation.pause();
    }
    if (tick === 12) {
        check("the frame event passes bone, name and two frames, with its this", frameEvents.join(";"),
              "true,arm,hit,5,5,true");
        check("a loop reports 2 on each loop", loopEvents.join(";"),
              "true,0,blink,true;true,2,blink,true;true,2,blink,true;true,2,blink,true;" +
              "true,2,blink,true;true,2,blink,true;true,2,blink,true");
        check("an unlooped movement reports 1 once", onceEvents.join(";"), "0 rise;1 rise");
        check("a throwing callback goes on being called", throws > 2, true);
        check("progress came on later frames with its this, ending at 1", progress.join(";"),
              "0.5,true,true;1,true,true");
        check("a missing file reports once", missing.join(";"), "1 lost");
        summary("armature");
    }
});

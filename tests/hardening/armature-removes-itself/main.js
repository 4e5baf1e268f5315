require("../../script-support/check.js");

// Armatures that remove themselves inside their own callbacks: at the start
// of a movement, at its end, at the end of each loop, and at a frame event,
// each with and without a collection in the callback, many in the same
// frame. The engine goes on with the armature's update after the callback
// returns: the armature must still be there for it. A child armature shown
// by a bone is dropped from its bone in its own callback, and an armature
// whose callback removes the node holding it and its neighbours.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
ccs.ArmatureDataManager.getInstance().addArmatureFileInfo("../../studio/armature/hero.ExportJson");

var perCase = 12;
var fired = {};
function count(name) { fired[name] = (fired[name] || 0) + 1; }

// The callbacks reach their armature only through their arguments: the
// script keeps no reference of its own.
function removed(name, collect, armature) {
    count(name);
    armature.removeFromParent();
    if (collect) forceGC();
}
function onMovement(name, type, collect) {
    return function (armature, eventType) {
        if (eventType === type) removed(name, collect, armature);
    };
}
function onFrameEvent(name, collect) {
    return function (bone) { removed(name, collect, bone.getArmature()); };
}

// [name, movement played, install the callback on the animation]
var rows = [
    ["movement start", "wave", function (animation, name, collect) {
        animation.setMovementEventCallFunc(onMovement(name, 0, collect));
    }],
    ["movement complete", "rise", function (animation, name, collect) {
        animation.setMovementEventCallFunc(onMovement(name, 1, collect));
    }],
    ["loop complete", "blink", function (animation, name, collect) {
        animation.setMovementEventCallFunc(onMovement(name, 2, collect));
    }],
    ["frame event", "wave", function (animation, name, collect) {
        animation.setFrameEventCallFunc(onFrameEvent(name, collect));
    }],
];
var names = [];
rows.forEach(function (row) {
    [false, true].forEach(function (collect) {
        var name = row[0] + (collect ? " with a collection" : "");
        names.push(name);
        for (var i = 0; i < perCase; i++) {
            var armature = ccs.Armature.create("hero");
            armature.setPosition(20 + 40 * i, 40 + 60 * names.length);
            scene.addChild(armature);
            row[2](armature.getAnimation(), name, collect);
            armature.getAnimation().play(row[1]);
        }
    });
});

// A holder of several armatures, the first of which removes the holder.
var holder = new cc.Node();
scene.addChild(holder);
for (var i = 0; i < 4; i++) {
    var neighbour = ccs.Armature.create("hero");
    holder.addChild(neighbour);
    neighbour.getAnimation().play("blink");
}
holder.getChildren()[0].getAnimation().setMovementEventCallFunc(function (armature, type) {
    if (type !== 2) return;
    count("the holder removed");
    armature.getParent().removeFromParent();
    forceGC();
});
names.push("the holder removed");

// Child armatures, each shown by a bone of its parent, that take that bone
// (their only holder) out of the parent at a frame event.
for (var i = 0; i < 4; i++) {
    var parent = ccs.Armature.create("hero");
    scene.addChild(parent);
    var child = ccs.Armature.create("hero");
    parent.getBone("arm").setChildArmature(child);
    child.getAnimation().setFrameEventCallFunc(function (bone) {
        count("a child armature dropped");
        var holdingBone = bone.getArmature().getParentBone();
        holdingBone.getArmature().removeBone(holdingBone, true);
        forceGC();
    });
    child.getAnimation().play("wave");
}
parent = child = neighbour = null;
names.push("a child armature dropped");

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames !== 40) return;
    check("every callback ran and removed its armature",
          names.map(function (name) { return name + " " + (fired[name] || 0); }).join("; "),
          names.map(function (name) {
              return name + " " + (name === "the holder removed" ? 1 : name === "a child armature dropped" ? 4 : perCase);
          }).join("; "));
    check("what is left: the child armatures' parents", scene.getChildrenCount(), 4);
    summary("armature removes itself");
}, 0);

require("../../script-support/check.js");
require("../frames.js");

// A bone refuses to show its own armature, or a node or armature that holds
// it: the armature would update, measure and draw itself inside itself
// without end. A loop that no call can see, closed later, ends at the
// walks' bounds, and so does a chain of armatures nested deeper than
// drawing goes: the frames go on and the process lives.
var director = cc.Director.getInstance();
var scene = new cc.Scene();

function armatureWithBone(name) {
    var armature = ccs.Armature.create();
    var bone = ccs.Bone.create(name);
    armature.addBone(bone, "");
    return {armature: armature, bone: bone};
}

function displayCount(bone) { return bone.getDisplayManager().getDecorativeDisplayList().length; }

// ---- its own armature ----
var own = armatureWithBone("own");
scene.addChild(own.armature);
own.bone.addDisplay(own.armature, 0);
own.bone.changeDisplayWithIndex(0, true);
check("a bone does not take its armature as a display", displayCount(own.bone), 0);
check("and shows nothing", own.bone.getDisplayRenderNode(), null);
own.bone.setChildArmature(own.armature);
check("nor takes it as its child armature", own.bone.getChildArmature(), null);

// ---- a node that holds it, an armature that shows it ----
var holder = new cc.Node();
var held = armatureWithBone("held");
holder.addChild(held.armature);
held.bone.addDisplay(holder, 0);
check("nor a node that holds its armature", displayCount(held.bone), 0);
scene.addChild(holder);

var outer = armatureWithBone("outer");
var inner = armatureWithBone("inner");
outer.bone.addDisplay(inner.armature, 0);
outer.bone.changeDisplayWithIndex(0, true);
check("another armature is shown", outer.bone.getChildArmature() === inner.armature, true);
inner.bone.addDisplay(outer.armature, 0);
check("nor an armature whose bone shows its armature", displayCount(inner.bone), 0);
inner.bone.setChildArmature(outer.armature);
check("nor takes that one as its child armature", inner.bone.getChildArmature(), null);
scene.addChild(outer.armature);

// ---- a bone that shows the armature before it joins it ----
var late = armatureWithBone("late");
var stray = ccs.Bone.create("stray");
stray.addDisplay(late.armature, 0);
stray.changeDisplayWithIndex(0, true);
late.armature.addBone(stray, "");
check("an armature does not take a bone that shows it", late.armature.getBone("stray"), null);
scene.addChild(late.armature);

var sprite = new cc.Sprite();
own.bone.addDisplay(sprite, 0);
own.bone.changeDisplayWithIndex(0, true);
check("a sprite is shown", own.bone.getDisplayRenderNode() === sprite, true);

// ---- loops closed where no call checks: the walks end them ----
// A display changed in place to the armature that shows it.
var inPlace = armatureWithBone("inPlace");
inPlace.bone.addDisplay(new cc.Sprite(), 0);
inPlace.bone.changeDisplayWithIndex(0, true);
inPlace.bone.getDisplayManager().getCurrentDecorativeDisplay().setDisplay(inPlace.armature);
check("a display changed in place is shown", inPlace.bone.getDisplayRenderNode() === inPlace.armature, true);
scene.addChild(inPlace.armature);
check("its box is measured", typeof inPlace.armature.boundingBox().width, "number");

// Two armatures that show each other, the second bone told of another
// armature than its own, so that no call sees the loop it closes; a third,
// in the scene, shows the first.
var first = armatureWithBone("first");
var second = armatureWithBone("second");
var host = armatureWithBone("host");
first.bone.addDisplay(second.armature, 0);
first.bone.changeDisplayWithIndex(0, true);
second.bone.setArmature(ccs.Armature.create());
second.bone.addDisplay(first.armature, 0);
second.bone.changeDisplayWithIndex(0, true);
check("the loop is closed", second.bone.getChildArmature() === first.armature, true);
host.bone.addDisplay(first.armature, 0);
host.bone.changeDisplayWithIndex(0, true);
scene.addChild(host.armature);
check("and measured", typeof host.armature.boundingBox().width, "number");

// ---- a chain of armatures, each shown by the bone of the one before ----
var top = armatureWithBone("link");
var tip = top;
for (var level = 0; level < 5000; level++) {
    var next = armatureWithBone("link");
    tip.bone.addDisplay(next.armature, 0);
    tip.bone.changeDisplayWithIndex(0, true);
    tip = next;
}
tip.bone.addDisplay(new cc.Sprite(), 0);
scene.addChild(top.armature);
check("the chain is measured", typeof top.armature.boundingBox().width, "number");

director.runWithScene(scene);
atFrames({
    4: function () {
        check("frames went on", director.getTotalFrames() >= 4, true);
        // The loops hold themselves: they are opened to be freed.
        inPlace.bone.removeDisplay(0);
        second.bone.removeDisplay(0);
        scene.removeChild(inPlace.armature);
        scene.removeChild(host.armature);
        scene.removeChild(top.armature);
    },
    6: function () {
        check("the scene draws on", director.getRunningScene() === scene, true);
        summary("armature displays");
        log("after the attack");
    },
});

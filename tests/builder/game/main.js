require("../../script-support/check.js");

// A builder file read through "_Reader" and played in the real client at a
// fixed frame step: its sprite runs from x 0 to 100 in the sequence "slide"
// (1 s), which chains to "settle" (0.5 s). The frame half way through is
// captured and checked (pixels.txt; frame y = 639 - world y).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
director.getTextureCache().addImage("block.png").setAliasTexParameters();

var reader = cc._Reader.create();
var root = reader.load("animated");
scene.addChild(root);
var manager = reader.getAnimationManager();
var sprite = manager.getDocumentOutletNodes()[0];
check("the document's outlet is the sprite", sprite instanceof cc.Sprite, true);
check("the keyframe callbacks to connect", manager.getKeyframeCallbacks().join(), "1:halfway");
check("the sequence that plays first", manager.getRunningSequenceName(), "slide");

var events = [];
manager.setCallFunc(cc.CallFunc.create(function () {
    events.push("halfway at " + Math.round(sprite.getPositionX()));
}), "1:halfway");
manager.setCompletedAnimationCallback(manager, function () {
    events.push("completed " + manager.getLastCompletedSequenceName() + " " + (this === manager) +
                " then " + manager.getRunningSequenceName());
});
// From the start again, now that its callback keyframe is connected.
manager.runAnimationsForSequenceNamed("slide");

var frames = 0;
scene.schedule(function () {
    frames++;
    if (Math.round(sprite.getPositionX()) === 50) log("half way at frame " + frames);
    if (frames !== 38) return;
    check("what the sequences did", events.join(", "),
          "halfway at 50, completed slide true then settle, completed settle true then null");
    check("the sprite is back where the file put it", Math.round(sprite.getPositionX()), 0);
    check("nothing runs any more", manager.getRunningSequenceName(), null);
    summary("builder");
}, 0);

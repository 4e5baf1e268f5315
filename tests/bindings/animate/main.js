require("../../script-support/check.js");

// A sprite animates through three quarters of a 2 × 2 picture (red, green,
// blue) of 1, 2 and 1 units at 0.1 s a unit, then gets its grey quarter
// back. Every frame advances 0.05 s: by the callback of frame n the action
// has run 0.05 n s.
var director = cc.Director.getInstance();
var texture = director.getTextureCache().addImage("../sprites/quarters.png");
texture.setAliasTexParameters();

function quarter(x, y) { return cc.SpriteFrame.createWithTexture(texture, { x: x, y: y, width: 1, height: 1 }); }
var red = quarter(0, 0), green = quarter(1, 0), blue = quarter(0, 1), grey = quarter(1, 1);
// The frames are read again in later frames, after the autorelease pool drains.
[red, green, blue, grey].forEach(function (f) { f.retain(); });
var named = [["red", red], ["green", green], ["blue", blue], ["grey", grey]];

function animation(restore) {
    var made = cc.Animation.createWithAnimationFrames([cc.AnimationFrame.create(red, 1, null),
                                                      cc.AnimationFrame.create(green, 2, null),
                                                      cc.AnimationFrame.create(blue, 1, null)], 0.1);
    made.setRestoreOriginalFrame(restore);
    return made;
}

function shown(sprite) {
    for (var i = 0; i < named.length; i++) {
        if (sprite.isFrameDisplayed(named[i][1])) return named[i][0];
    }
    return "other";
}

// ---- stepped by a manager of its own: the frame shown at chosen times ----
[["first frame at once", false, [0], "red"],
 ["second by its units", false, [0, 0.15], "green"],
 ["still the second", false, [0, 0.25], "green"],
 ["third", false, [0, 0.35], "blue"],
 ["last stays", false, [0, 1], "blue"],
 ["original back", true, [0, 1], "grey"],
 ["reverse starts with blue", "reverse", [0], "blue"],
 ["reverse ends on red", "reverse", [0, 1], "red"],
 ["a clone runs the same frames", "clone", [0, 0.15], "green"],
].forEach(function (row) {
    var sprite = cc.Sprite.createWithSpriteFrame(grey);
    var animate = cc.Animate.create(animation(row[1] === true));
    if (row[1] === "reverse") animate = animate.reverse();
    if (row[1] === "clone") animate = animate.clone();
    var manager = new cc.ActionManager();
    manager.addAction(animate, sprite, false);
    row[2].forEach(function (dt) { manager.update(dt); });
    check(row[0], shown(sprite), row[3]);
});

// ---- the wrapper rows ----
var kept = animation(false);
var animate = cc.Animate.create(kept);
check("getAnimation gives the animation's object", animate.getAnimation(), kept);
checkThrows("getAnimation with one", function () { animate.getAnimation(1); },
            "js_cocos2dx_Animate_getAnimation : wrong number of arguments");
check("a new Animate has no animation", new cc.Animate().getAnimation(), null);
var later = new cc.Animate();
check("initWithAnimation", later.initWithAnimation(kept), true);
check("its duration counts units and loops", later.getDuration(), Math.fround(0.4));
later.setAnimation(animation(true));
check("setAnimation", later.getAnimation().getRestoreOriginalFrame(), true);
checkThrows("create with a number", function () { cc.Animate.create(5); },
            "js_cocos2dx_Animate_create : Error processing arguments");

// ---- through the director, frame by frame ----
var scene = cc.Scene.create();
var sprite = cc.Sprite.createWithSpriteFrame(grey);
sprite.setPosition(200, 320);
sprite.setScale(80);
scene.addChild(sprite);
sprite.runAction(cc.Animate.create(animation(true)));
director.runWithScene(scene);

var frame = 0;
var watched = { 1: "red", 4: "green", 7: "blue", 10: "grey" };
sprite.schedule(function () {
    frame++;
    if (!(frame in watched)) return;
    log("frame " + frame + ": " + shown(sprite));
    check("frame " + frame, shown(sprite), watched[frame]);
    if (frame !== 10) return;
    [red, green, blue, grey].forEach(function (f) { f.release(); });
    summary("animate bindings");
});

require("../../script-support/check.js");

// Timelines played by the engine at a fixed 1/60 s a frame: the playhead
// moves one frame per frame. The last frame is captured (pixels.txt): frame
// points are world points with y turned (frame y = 639 - world y).
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function keyFrame(kind, index, set) {
    var frame = kind.create();
    frame.setFrameIndex(index);
    set(frame);
    return frame;
}

function positions(tag, tweenType) {
    var line = ccs.Timeline.create();
    line.setActionTag(tag);
    line.addFrame(keyFrame(ccs.PositionFrame, 0, function (f) { f.setPosition({x: 0, y: 0}); f.setTweenType(tweenType); }));
    line.addFrame(keyFrame(ccs.PositionFrame, 10, function (f) { f.setPosition({x: 100, y: 0}); }));
    return line;
}

// A holder at (100, 300) whose red sprite the timeline finds by its action
// tag; frames 0..5 of a 0..10 move and a fade from 255 to 55.
function tagged(picture, tag) {
    var sprite = cc.Sprite.create(picture);
    sprite.setUserObject(ccs.ActionTimelineData.create(tag));
    return sprite;
}
var holder = new cc.Node();
holder.setPosition(100, 300);
holder.addChild(tagged("red.png", 1));
scene.addChild(holder);
var linear = ccs.ActionTimeline.create();
linear.setDuration(10);
linear.addTimeline(positions(1, 0));
var fade = ccs.Timeline.create();
fade.setActionTag(1);
fade.addFrame(keyFrame(ccs.AlphaFrame, 0, function (f) { f.setAlpha(255); }));
fade.addFrame(keyFrame(ccs.AlphaFrame, 10, function (f) { f.setAlpha(55); }));
linear.addTimeline(fade);
var ends = 0;
linear.setLastFrameCallFunc(function () { ends++; });
linear.gotoFrameAndPlay(0, 5, false);
holder.runAction(linear);

// The same move eased in (quadratic): at frame 5 a quarter of the way.
var easedHolder = new cc.Node();
easedHolder.setPosition(100, 200);
var easedSprite = tagged("green.png", 2);
easedHolder.addChild(easedSprite);
scene.addChild(easedHolder);
var eased = ccs.ActionTimeline.create();
eased.addTimeline(positions(2, 4));
eased.gotoFrameAndPlay(0, 5, false);
easedHolder.runAction(eased);

// A loop of frames 0..3 with an event at frame 2; its last-frame callback
// throws once, and the loop goes on.
var looper = new cc.Node();
scene.addChild(looper);
var loop = ccs.ActionTimeline.create();
var events = ccs.Timeline.create();
var boom = keyFrame(ccs.EventFrame, 2, function (f) { f.setEvent("boom"); });
events.addFrame(boom);
loop.addTimeline(events);
var loopEnds = [], heard = [];
loop.setLastFrameCallFunc(function () {
    loopEnds.push(this.getCurrentFrame());
    if (loopEnds.length === 1) throw new Error("thrown from a last-frame callback");
});
loop.setFrameEventCallFunc(function (frame) { heard.push(frame); });
loop.gotoFrameAndPlay(0, 3, true);
looper.runAction(loop);

// A named range on a timeline of its own.
var ranged = ccs.ActionTimeline.create();
ranged.setDuration(10);
ranged.addAnimationInfo({name: "jump", startIndex: 2, endIndex: 4});
var rangeEnds = [];
ranged.setLastFrameCallFunc(function () { rangeEnds.push(ranged.getCurrentFrame()); });
ranged.play("jump", false);
var jumper = new cc.Node();
scene.addChild(jumper);
jumper.runAction(ranged);

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames === 8) {
        var sprite = holder.getChildren()[0];
        check("the linear timeline stopped at its end frame", linear.getCurrentFrame(), 5);
        check("its sprite is half way", sprite.getPositionX(), 50);
        check("its alpha is half way", sprite.getOpacity(), 155);
        check("its last-frame callback ran once", ends, 1);
        check("the eased sprite is a quarter of the way", easedSprite.getPositionX(), 25);
        check("the loop calls back at its end frame", loopEnds.slice(0, 2).join(), "3,3");
        check("the loop went on after a throw", loopEnds.length >= 2, true);
        check("the event frame passes its own object", heard[0] === boom && heard[0] instanceof ccs.EventFrame, true);
        check("the event is heard once a loop", heard.length, loopEnds.length + (loop.getCurrentFrame() === 2 ? 1 : 0));
        check("the named range played to its end", rangeEnds.join(), "4");
        loop.setFrameEventCallFunc(null);
        heard = [];
    }
    if (frames === 14) {
        check("null cleared the frame-event callback", heard.length, 0);
        summary("timeline");
    }
});

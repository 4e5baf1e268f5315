// Numbers that a parameter's type cannot hold: an enumeration outside its
// values is refused with a script error; frame numbers and widths at the
// edges are taken without arithmetic that overflows; a frame interval beyond
// what the run loop waits is held at its end. The sanitizers report any
// undefined behaviour; a frame is drawn after each.
require("../../script-support/check.js");

var director = cc.Director.getInstance();
director.setAnimationInterval(0.001);
var scene = new cc.Scene();
director.runWithScene(scene);

var badArguments = "js_cocos2dx_studio_InnerActionFrame_setInnerActionType : Error processing arguments";
var inner = new ccs.InnerActionFrame();
inner.setInnerActionType(2);
[12345, -1, 1e300, 4].forEach(function (number) {
    checkThrows("an inner action type of " + number + " is refused",
                function () { inner.setInnerActionType(number); }, badArguments);
});
check("the inner action type stays what it was", inner.getInnerActionType(), 2);

var node = new cc.Node();
scene.addChild(node);
var timeline = new ccs.Timeline();
var frame = new ccs.PositionFrame();
frame.setFrameIndex(0);
frame.setPosition({x: 5, y: 6});
timeline.addFrame(frame);
timeline.setNode(node);
// A timeline action running on the node holds the timeline across the frames.
var action = ccs.ActionTimeline.create();
action.addTimeline(timeline);
node.runAction(action);

var label = new cc.LabelBMFont();
scene.addChild(label);

var steps = [
    ["a timeline stepped to the lowest int", function () { timeline.stepToFrame(-2147483648); }],
    ["a timeline stepped to 1e300", function () { timeline.stepToFrame(1e300); }],
    ["a timeline stepped back to the lowest int", function () { timeline.stepToFrame(-2147483648); }],
    ["a bitmap label 1e300 wide", function () { label.setWidth(1e300); }],
    ["a bitmap label -1e300 wide", function () { label.setWidth(-1e300); }],
    ["a frame interval of 1e300", function () {
        director.setAnimationInterval(1e300);
        check("the frame interval is held at one day", director.getAnimationInterval(), 86400);
        // The test's own frames stay short.
        director.setAnimationInterval(0.001);
    }],
];

var target = {};
var next = 0;
director.getScheduler().scheduleCallbackForTarget(target, function () {
    if (next > 0) log("a frame after " + steps[next - 1][0]);
    if (next === steps.length) {
        check("the node took the timeline's frame", node.getPositionX(), 5);
        summary("numbers-types-cannot-hold");
        director.getScheduler().unscheduleAllForTarget(target);
        director.end();
        return;
    }
    steps[next][1]();
    next++;
}, 0, 4294967294, 0, false);

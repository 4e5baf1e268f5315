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

// Numbers that an enumeration cannot hold, given to a parameter or a record
// field of that type: NaN, numbers beyond the type, and values that convert
// to neither are refused with an error naming the call or the field, and
// what was there stays. An enumeration with a fixed type takes any number
// of that type (the widgets' directions), one without only those of the
// smallest bit-field that holds its values (the editor's tween types,
// -16384 to 16383).
var unheld = [NaN, 1e10, -1e10, Infinity, -Infinity, {}, "x", undefined];
var enumerationRows = [
    {name: "a movement's tween type (a record field)", make: function () { return new ccs.MovementData(); },
     set: function (o, v) { o.tweenEasing = v; }, get: function (o) { return o.tweenEasing; },
     held: [-1, 30, 16383, -16384, 2.9], more: [99999, 16384, -16385],
     error: "js_set_MovementData_tweenEasing : Error processing arguments: the field holds -16384 to 16383"},
    {name: "a frame's tween type", make: function () { return new ccs.PositionFrame(); },
     set: function (o, v) { o.setTweenType(v); }, get: function (o) { return o.getTweenType(); },
     held: [-1, 30, 16383, -16384], more: [99999, 16384, -16385],
     error: "js_cocos2dx_studio_Frame_setTweenType : Error processing arguments"},
    {name: "a list view's direction", make: function () { return new ccui.ListView(); },
     set: function (o, v) { o.setDirection(v); }, get: function (o) { return o.getDirection(); },
     held: [99, -1, 2147483647, -2147483648], more: [2147483648, -2147483649],
     error: "js_cocos2dx_ui_ScrollView_setDirection : Error processing arguments"},
];
enumerationRows.forEach(function (row) {
    var object = row.make();
    row.held.forEach(function (number) {
        row.set(object, number);
        check(row.name + " holds " + number, row.get(object), Math.trunc(number));
    });
    row.set(object, 3);
    unheld.concat(row.more).forEach(function (value) {
        checkThrows(row.name + " refuses " + show(value), function () { row.set(object, value); }, row.error);
    });
    check(row.name + " keeps its value after the refusals", row.get(object), 3);
});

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

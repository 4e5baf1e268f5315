// Numbers that a parameter's type cannot hold: an enumeration outside its
// values is refused with a script error; frame numbers and widths at the
// edges are taken without arithmetic that overflows; a frame interval beyond
// what the run loop waits is held at its end. The sanitizers report any
// undefined behaviour; a frame is drawn after each.
require("../../script-support/check.js");
require("../conversion-errors.js");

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
// what was there stays; a throwing valueOf throws to the caller. An
// enumeration with a fixed type takes any number of that type (the widgets'
// directions, the alignments, a control's event mask of any flags), one
// without only those of the smallest bit-field that holds its values (the
// editor's tween types, -16384 to 16383). The generated wrappers, the record
// fields and the hand-written natives alike; rows without `get` have nothing
// that reads the value back, so they show only what is taken and refused.
var unheld = [NaN, 1e10, -1e10, Infinity, -Infinity, {}, "x", undefined];
var unheldGiven = unheld.filter(function (value) { return value !== undefined; });
var intEdges = [99, -1, 2147483647, -2147483648, 2.9];
var beyondInt = [2147483648, -2147483649];
var ttfFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
function ttfConfig(glyphs) {
    return {fontFilePath: ttfFont, fontSize: 12, outlineSize: 0, glyphs: glyphs, customGlyphs: "",
            distanceFieldEnable: false};
}
function terrainDescription() {
    return {heightMap: "none.png", alphaMap: "", chunkSize: {width: 2, height: 2}, mapHeight: 2, mapScale: 1,
            detailMap: []};
}
// parseKeyCode gives the key code as the script passed it.
this.parseKeyCode = function (code) { return code; };
function counted() {}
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
     held: intEdges, more: beyondInt,
     error: "js_cocos2dx_ui_ScrollView_setDirection : Error processing arguments"},
    {name: "a TrueType label's alignment", make: function () { return {}; },
     set: function (o, v) { o.label = cc.Label.createWithTTF(ttfConfig(0), "x", v); },
     get: function (o) { return o.label.getHorizontalAlignment(); },
     held: intEdges, more: beyondInt, error: "js_cocos2dx_Label_createWithTTF : Error processing arguments"},
    // A configuration without "glyphs" keeps the default collection.
    {name: "a TrueType configuration's glyphs", make: function () { return {}; },
     set: function (o, v) { cc.Label.createWithTTF(ttfConfig(v), "x"); },
     held: intEdges.concat([undefined]), refused: unheldGiven.concat(beyondInt),
     error: "js_cocos2dx_Label_createWithTTF : Error processing arguments"},
    {name: "a TrueType configuration's glyphs set on a label",
     make: function () { return cc.Label.createWithTTF(ttfConfig(0), "x"); },
     set: function (o, v) { o.setTTFConfig(ttfConfig(v)); },
     held: intEdges.concat([undefined]), refused: unheldGiven.concat(beyondInt),
     error: "js_cocos2dx_Label_setTTFConfig : Error processing arguments"},
    {name: "a font definition's textAlign", make: function () { return cc.LabelTTF.create("x", "Arial", 12); },
     set: function (o, v) { o.setTextDefinition({fontName: "Arial", fontSize: 12, textAlign: v}); },
     get: function (o) { return o.getTextDefinition().textAlign; },
     held: intEdges, more: beyondInt, error: "js_cocos2dx_LabelTTF_setTextDefinition : Error processing arguments"},
    {name: "a font definition's verticalAlign", make: function () { return cc.LabelTTF.create("x", "Arial", 12); },
     set: function (o, v) { o.setTextDefinition({fontName: "Arial", fontSize: 12, verticalAlign: v}); },
     get: function (o) { return o.getTextDefinition().verticalAlign; },
     held: intEdges, more: beyondInt, error: "js_cocos2dx_LabelTTF_setTextDefinition : Error processing arguments"},
    {name: "a terrain's crack fix", make: function () { return {}; },
     set: function (o, v) { jsb.Terrain.create(terrainDescription(), v); },
     held: intEdges, more: beyondInt, error: "Error processing arguments"},
    {name: "a keyboard event's key code", make: function () { return {}; },
     set: function (o, v) { new cc.EventKeyboard(v, true); },
     held: intEdges, more: beyondInt, error: "js_cocos2dx_EventKeyboard_constructor : Error processing arguments"},
    // A number in the second place is the picture's kind; what converts to
    // no number is the alpha flag, as a boolean is. A kind that is neither
    // JPEG nor PNG saves nothing.
    {name: "a render texture's picture kind", make: function () { return new cc.RenderTexture(4, 4); },
     set: function (o, v) { o.saveToFile("kind.png", v); },
     held: [-1, 5, 2147483647, -2147483648, 9.5],
     refused: [NaN, 1e10, -1e10, Infinity, -Infinity, "1e10"].concat(beyondInt),
     error: "js_cocos2dx_RenderTexture_saveToFile : Error processing arguments"},
    // A control's event mask holds every combination of its flags, and any
    // other int.
    {name: "a control's event mask to add", make: function () { return cc.ControlButton.create(); },
     set: function (o, v) { o.addTargetWithActionForControlEvents(o, counted, v); },
     held: [511, 0, 1 << 8, 2147483647, -2147483648, 2.9], more: beyondInt,
     error: "Error processing control event"},
    {name: "a control's event mask to remove", make: function () { return cc.ControlButton.create(); },
     set: function (o, v) { o.removeTargetWithActionForControlEvents(o, counted, v); },
     held: [0, 2, 2147483647, -2147483648, 2.9], more: beyondInt,
     error: "Error processing control event"},
];
enumerationRows.forEach(function (row) {
    var object = row.make();
    row.held.forEach(function (number) {
        var caught = thrown(function () { row.set(object, number); });
        if (row.get) {
            check(row.name + " holds " + number, caught === "no exception" && row.get(object), Math.trunc(number));
        } else {
            check(row.name + " takes " + number, caught, "no exception");
        }
    });
    if (row.get) row.set(object, 3);
    (row.refused || unheld.concat(row.more)).forEach(function (value) {
        checkThrows(row.name + " refuses " + show(value), function () { row.set(object, value); }, row.error);
    });
    var valueOfCaught = "no exception";
    try { row.set(object, throwing.number()); } catch (e) { valueOfCaught = e === marker ? "the marker" : show(e.message); }
    check(row.name + " lets a throwing valueOf through", valueOfCaught, "the marker");
    if (row.get) check(row.name + " keeps its value after the refusals", row.get(object), 3);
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

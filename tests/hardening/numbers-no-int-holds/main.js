// Script numbers that the engine turns into integers of its own (a font size
// in pixels, a viewport edge, a loop count, a colour byte, a page or tile
// index): each of NaN, the infinities and numbers beyond int's range is
// tested before the conversion, so the sanitizers see no conversion out of
// range; a frame is drawn after each call, where most of them are used.
// NaN given as a float argument is refused (thrown) before it reaches the
// engine.
require("../../script-support/check.js");

var director = cc.Director.getInstance();
director.setAnimationInterval(0.001);
var scene = new cc.Scene();
director.runWithScene(scene);

cc.FileUtils.getInstance().addSearchPath("../../builder/game");
var values = [NaN, Infinity, -Infinity, 1e300, 3e9, -3e9];
var font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
var white = {r: 255, g: 255, b: 255, a: 255};
function refusesNaN(call) {
    return thrown(call) !== "no exception";
}

var rows = [
    {name: "a text texture's font size",
     call: function (v) {
         var texture = new cc.Texture2D();
         if (v !== v) return refusesNaN(function () { texture.initWithString("x", "sans-serif", v); });
         return texture.initWithString("x", "sans-serif", v) && texture.getPixelsWide() > 0;
     }},
    {name: "a button's title size in a font file",
     call: function (v) {
         var button = new ccui.Button();
         button.setTitleFontName(font);
         button.setTitleText("x");
         scene.addChild(button);
         if (v !== v) return refusesNaN(function () { button.setTitleFontSize(v); });
         button.setTitleFontSize(v);
         return button.getTitleFontSize() === Math.fround(v);
     }},
    {name: "a rich text element's size in a font file",
     call: function (v) {
         var text = new ccui.RichText();
         scene.addChild(text);
         var make = function () { return ccui.RichElementText.create(1, white, 255, "x", font, v); };
         if (v !== v) return refusesNaN(make);
         text.pushBackElement(make());
         text.formatText();
         return true;
     }},
    // The rectangles are records: NaN reaches the engine too.
    {name: "a render texture's virtual viewport",
     call: function (v) {
         var texture = cc.RenderTexture.create(8, 8);
         texture.setVirtualViewport({x: v, y: v}, {x: 0, y: 0, width: 1, height: 1},
                                    {x: v, y: v, width: v, height: v});
         texture.begin();
         texture.end();
         scene.addChild(texture);
         return true;
     }},
    {name: "a grid's size set beyond any grid under a running effect",
     call: function (v) {
         var waved = new cc.NodeGrid();
         scene.addChild(waved);
         waved.runAction(cc.Waves3D.create(1, {width: 4, height: 4}, 1, 1));
         waved.getGrid().setGridSize({width: v, height: v});
         var shaken = new cc.NodeGrid();
         scene.addChild(shaken);
         var shake = cc.ShakyTiles3D.create(1, {width: 4, height: 4}, 1, false);
         shaken.runAction(shake);
         shaken.getGrid().setGridSize({width: v, height: v});
         return true;
     }},
    {name: "tiles turned off at a time beyond 0 to 1",
     call: function (v) {
         var node = new cc.NodeGrid();
         scene.addChild(node);
         var action = cc.TurnOffTiles.create(1, {width: 4, height: 4});
         if (v !== v) return refusesNaN(function () { action.update(v); });
         action.update(v);
         node.runAction(action);
         action.update(v);
         return true;
     }},
    // Past the end the node stands on the last point; before the start it
    // goes on along the first segment.
    {name: "a cardinal spline at a time beyond 0 to 1",
     call: function (v) {
         var node = new cc.Node();
         scene.addChild(node);
         var action = cc.CardinalSplineTo.create(1, [{x: 0, y: 0}, {x: 10, y: 10}, {x: 20, y: 0}], 0.5);
         node.runAction(action);
         if (v !== v) return refusesNaN(function () { action.update(v); });
         action.update(-0.5);
         action.update(v);
         return v > 0 ? node.getPositionX() === 20 && node.getPositionY() === 0 : true;
     }},
    {name: "a page view whose pages lie beyond int's range of widths",
     call: function (v) {
         var view = new ccui.PageView();
         view.setContentSize(1e38, 100);
         for (var i = 0; i < 3; i++) view.addPage(new ccui.Layout());
         scene.addChild(view);
         view.scrollToPage(2);
         view.setContentSize(v, 100);
         return true;
     }},
    // The loop count a listener hears is held at int's ends.
    {name: "a looping skeleton animation stepped by a time beyond int's range",
     call: function (v) {
         var skeleton = new sp.SkeletonAnimation("../../spine/skeleton/parts.json", "../../spine/skeleton/parts.atlas");
         scene.addChild(skeleton);
         skeleton.setAnimation(0, "turn", true);
         skeleton.update(0.5);
         if (v !== v) return refusesNaN(function () { skeleton.update(v); });
         skeleton.update(v);
         return true;
     }},
    // The base values of a builder file's node are lists of script numbers:
    // a colour's channels read as bytes, a position's and a scale's kind as
    // ints, as the file's own values do.
    {name: "a builder node's base colour, position and scale",
     call: function (v) {
         var reader = cc._Reader.create();
         var root = reader.load("animated");
         scene.addChild(root);
         var manager = reader.getAnimationManager();
         var sprite = manager.getDocumentOutletNodes()[0];
         manager.setBaseValue([v, v, v], sprite, "color");
         manager.setBaseValue([1, 2, v], sprite, "position");
         manager.setBaseValue([1, 1, v], sprite, "scale");
         manager.runAnimationsForSequenceNamed("slide");
         manager.runAnimationsForSequenceNamedTweenDuration("slide", 0.5);
         var byte = v > 0 ? 255 : 0;
         var colour = sprite.getColor();
         return colour.r === byte && colour.g === byte && colour.b === byte;
     }},
    {name: "a particle system stepped by a time beyond its life",
     call: function (v) {
         var particles = cc.ParticleSun.create();
         scene.addChild(particles);
         particles.update(0.1);
         if (v !== v) return refusesNaN(function () { particles.update(v); });
         particles.update(v);
         return true;
     }},
    // A channel both frames share stays the frame's own.
    {name: "a timeline's colour and opacity frames applied beyond 0 to 1",
     call: function (v) {
         var node = new cc.Node();
         var colour = new ccs.ColorFrame();
         colour.setColor({r: 10, g: 10, b: 10});
         colour.setTween(true);
         var timeline = new ccs.Timeline();
         timeline.addFrame(colour);
         var alpha = new ccs.AlphaFrame();
         alpha.setAlpha(5);
         alpha.setTween(true);
         var alphaTimeline = new ccs.Timeline();
         alphaTimeline.addFrame(alpha);
         timeline.setNode(node);
         alphaTimeline.setNode(node);
         timeline.stepToFrame(0);
         alphaTimeline.stepToFrame(0);
         if (v !== v) return refusesNaN(function () { colour.apply(v); });
         colour.apply(v);
         alpha.apply(v);
         return node.getColor().r === 10 && node.getOpacity() === 5;
     }},
];

var steps = [];
rows.forEach(function (row) {
    values.forEach(function (v) { steps.push({name: row.name + " of " + v, call: function () { return row.call(v); }}); });
});

var target = {};
var next = 0;
director.getScheduler().scheduleCallbackForTarget(target, function () {
    if (next === steps.length) {
        summary("numbers-no-int-holds");
        director.getScheduler().unscheduleAllForTarget(target);
        director.end();
        return;
    }
    var step = steps[next++];
    var answer;
    try {
        answer = step.call();
    } catch (e) {
        answer = "threw " + (e && e.message);
    }
    check(step.name + " answers", answer, true);
}, 0, 4294967294, 0, false);

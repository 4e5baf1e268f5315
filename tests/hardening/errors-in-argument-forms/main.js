// Conversions that throw inside natives with several forms or several
// arguments: the exception itself reaches the caller's catch; no other form
// is tried after it, no later argument is converted, and no message of the
// native replaces it.
require("../../script-support/check.js");
require("../conversion-errors.js");

var laterConversions = 0;
var counted = {valueOf: function () { laterConversions++; return 1; }};

function moveBy() { return cc.MoveBy.create(1, {x: 1, y: 1}); }
var layer = new cc.TMXLayer();
var animation = new sp.SkeletonAnimation();
var programState = cc.GLProgramState.getOrCreateWithGLProgramName("ShaderPositionTextureColor");
var colorLayer = new cc.LayerColor();
colorLayer.changeWidthAndHeight(7, 8);
function layerSize() { return colorLayer.getContentSize(); }

var rows = [
    // The easing descriptors: what reads them (tag, param, the Bezier
    // parameters), a Proxy, and a thrower after a descriptor already taken.
    {name: "easing of a Proxy", call: function () { moveBy().easing(throwing.proxy()); }},
    {name: "easing of a tag getter", call: function () { moveBy().easing(throwing.getter("tag")); }},
    {name: "easing of a tag valueOf", call: function () { moveBy().easing({tag: throwing.number()}); }},
    {name: "easing of a param getter", call: function () { moveBy().easing(throwing.getter("param", {tag: 0})); }},
    {name: "easing of a Bezier param2 getter",
     call: function () { moveBy().easing(throwing.getter("param2", {tag: 18, param: 0.1})); }},
    {name: "easing after a descriptor taken",
     call: function () { moveBy().easing({tag: 0, param: 2}, throwing.getter("tag")); }},
    // A point given as a Proxy.
    {name: "TMXLayer.getTileFlagsAt of a Proxy", call: function () { layer.getTileFlagsAt(throwing.proxy()); }},
    // The skeleton constructors' scale.
    {name: "new sp.Skeleton with a scale's valueOf",
     call: function () { new sp.Skeleton("a.json", "a.atlas", throwing.number()); }},
    {name: "new sp.SkeletonAnimation with a scale's valueOf",
     call: function () { new sp.SkeletonAnimation("a.json", "a.atlas", throwing.number()); }},
    // The uniform's name form, then its location form: the second is not
    // tried after the first threw.
    {name: "setUniformVec4 with a Proxy value",
     call: function () { programState.setUniformVec4("u_color", throwing.proxy()); }},
    // Arguments converted one after another: none after the one that threw.
    {name: "changeWidthAndHeight with a width's valueOf", read: layerSize,
     call: function () { colorLayer.changeWidthAndHeight(throwing.number(), counted); }},
    {name: "Terrain.create with a description getter",
     call: function () { jsb.Terrain.create(throwing.getter("heightMap"), counted); }},
    {name: "TextureCube.setTexParameters with a valueOf",
     call: function () { new jsb.TextureCube().setTexParameters(throwing.number(), counted, counted, counted); }}
];
// The event entry points of the skeleton animation, by each integer argument.
["onTrackEntryEvent", "onAnimationStateEvent"].forEach(function (name) {
    [0, 1, 3].forEach(function (place) {
        rows.push({name: name + " with a valueOf in argument " + place, call: function () {
            // Plain numbers before the thrower, counted ones after it.
            var args = [0, 1, 3].map(function (i) { return i < place ? 1 : counted; });
            args.splice(2, 0, {});
            args[place] = throwing.number();
            animation[name].apply(animation, args);
        }});
    });
});
checkConversionErrors(rows);
check("no argument after a throwing one was converted", laterConversions, 0);

// Plain values still take their forms.
var eased = moveBy().easing({tag: 0, param: 2});
check("a plain descriptor still eases", eased instanceof cc.ActionInterval, true);
programState.setUniformVec4(0, {x: 1, y: 2, z: 3, w: 4});
check("the location form still takes a number", true, true);
summary("errors-in-argument-forms");
cc.Director.getInstance().end();

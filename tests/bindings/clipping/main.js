require("../../script-support/check.js");

var director = cc.Director.getInstance();
function colour(r, g, b, a) { return {r: r, g: g, b: b, a: a === undefined ? 255 : a}; }
function box(x0, y0, x1, y1, fill) {
    var node = cc.DrawNode.create();
    node.drawSolidRect({x: x0, y: y0}, {x: x1, y: y1}, fill || colour(255, 255, 255));
    return node;
}
function layer(fill, x) {
    var made = cc.LayerColor.create(fill, 200, 200);
    made.setPosition(x, 0);
    return made;
}

// ---- ClippingNode: forms ----
check("create without arguments", cc.ClippingNode.create() instanceof cc.ClippingNode, true);
check("create with a node", cc.ClippingNode.create(cc.Node.create()) instanceof cc.ClippingNode, true);
checkThrows("create with null", function () { cc.ClippingNode.create(null); },
            "js_cocos2dx_ClippingNode_create : wrong number of arguments");
checkThrows("create with two", function () { cc.ClippingNode.create(cc.Node.create(), 1); },
            "js_cocos2dx_ClippingNode_create : wrong number of arguments");
checkThrows("create with a plain object", function () { cc.ClippingNode.create({}); }, "Invalid Native Object");
var stencil = box(0, 0, 1, 1);
var probe = cc.ClippingNode.create(stencil);
check("getStencil gives the draw node", probe.getStencil() === stencil && probe.getStencil() instanceof cc.DrawNode, true);
check("stencil is not a child", probe.getChildrenCount(), 0);
checkThrows("setStencil with null", function () { probe.setStencil(null); },
            "js_cocos2dx_ClippingNode_setStencil : Error processing arguments");
check("hasContent without children", probe.hasContent(), false);
probe.setAlphaThreshold(0.25);
check("alpha threshold", probe.getAlphaThreshold(), 0.25);
probe.setInverted(true);
check("inverted", probe.isInverted(), true);
var made = new cc.ClippingNode();
check("init without a stencil", made.init(), true);
check("no stencil", made.getStencil(), null);
check("init with a stencil", made.init(stencil), true);
check("init's stencil", made.getStencil() === stencil, true);
var initRows = [
    ["init with a number", function () { made.init(5); }, "js_cocos2dx_ClippingNode_init : Error processing arguments"],
    ["init with a plain object", function () { made.init({}); }, "Invalid Native Object"],
    ["init with two", function () { made.init(stencil, 1); },
     "js_cocos2dx_ClippingNode_init : wrong number of arguments: 2, was expecting 1"],
    ["init on a plain object", function () { cc.ClippingNode.prototype.init.call({}); },
     "js_cocos2dx_ClippingNode_init : Invalid Native Object"],
];
initRows.forEach(function (row) { checkThrows(row[0], row[1], row[2]); });

// ---- ParallaxNode ----
var parallax = cc.ParallaxNode.create();
check("ParallaxNode.create", parallax instanceof cc.ParallaxNode, true);
checkThrows("addChild with only a child", function () { parallax.addChild(cc.Node.create()); },
            "js_cocos2dx_ParallaxNode_addChild : wrong number of arguments: 1, was expecting 4");
check("getParallaxArray", parallax.getParallaxArray(), null);
checkThrows("getParallaxArray with one", function () { parallax.getParallaxArray(1); },
            "js_cocos2dx_ParallaxNode_getParallaxArray : wrong number of arguments");
checkThrows("setParallaxArray", function () { parallax.setParallaxArray([]); },
            "js_cocos2dx_ParallaxNode_setParallaxArray : Error processing arguments");
checkThrows("setParallaxArray with none", function () { parallax.setParallaxArray(); },
            "js_cocos2dx_ParallaxNode_setParallaxArray : wrong number of arguments: 0, was expecting 1");
var scrolled = cc.LayerColor.create(colour(0, 255, 255), 40, 40);
parallax.addChild(scrolled, 1, {x: 0.5, y: 0}, {x: 100, y: 300});
var dropped = cc.Node.create();
parallax.addChild(dropped, 2, {x: 1, y: 1}, {x: 0, y: 0});
parallax.removeChild(dropped);
check("removing a child", parallax.getChildrenCount(), 1);

// ---- MotionStreak ----
var white = {r: 255, g: 255, b: 255};
var texture = cc.RenderTexture.create(4, 4).getSprite().getTexture();
var streakRows = [
    ["a string", function () { return cc.MotionStreak.create(1, 1, 10, white, "missing.png"); }],
    ["a texture", function () { return cc.MotionStreak.create(1, 1, 10, white, texture); }],
    ["a number", function () { return cc.MotionStreak.create(1, 1, 10, white, 5); }],
];
streakRows.forEach(function (row) { check("MotionStreak.create with " + row[0], row[1]() instanceof cc.MotionStreak, true); });
check("the texture form keeps it", cc.MotionStreak.create(1, 1, 10, white, texture).getTexture() === texture, true);
checkThrows("MotionStreak.create with null", function () { cc.MotionStreak.create(1, 1, 10, white, null); },
            "js_cocos2dx_MotionStreak_create : wrong number of arguments");
checkThrows("MotionStreak.create with a plain object", function () { cc.MotionStreak.create(1, 1, 10, white, {}); },
            "Invalid Native Object");
[-1, 0, 1e30].forEach(function (fade) {
    check("fade time " + fade, cc.MotionStreak.create(fade, 1, 10, white, "") instanceof cc.MotionStreak, true);
});
var streak = new cc.MotionStreak();
check("initWithFade", streak.initWithFade(1, 1, 10, white, texture), true);
streak.setStroke(12);
check("stroke", streak.getStroke(), 12);
streak.setFastMode(false);
check("fast mode", streak.isFastMode(), false);
check("starting position", streak.isStartingPositionInitialized(), false);
streak.setPosition(5, 5);
check("a position sets the starting flag", streak.isStartingPositionInitialized(), true);
streak.tintWithColor({r: 1, g: 2, b: 3});
check("tint", streak.getColor().b, 3);
streak.reset();

// ---- ProgressTo and ProgressFromTo ----
check("ProgressTo", cc.ProgressTo.create(1, 50) instanceof cc.ActionInterval, true);
check("ProgressFromTo", cc.ProgressFromTo.create(1, 0, 50) instanceof cc.ActionInterval, true);
checkThrows("ProgressTo with one", function () { cc.ProgressTo.create(1); },
            "js_cocos2dx_ProgressTo_create : wrong number of arguments");
var fill = cc.RenderTexture.create(10, 10);
var timer = cc.ProgressTimer.create(fill.getSprite());
timer.runAction(cc.ProgressTo.create(0.1, 80));

// ---- RenderTexture.saveToFile ----
var canvas = cc.RenderTexture.create(16, 16);
canvas.clear(1, 0, 0, 1);
var saveRows = [
    ["a name", ["one.png"], true],
    ["a name and true (the alpha flag)", ["two.png", true], true],
    ["a name and an object (the RGBA form)", ["three.png", {}], true],
    ["JPEG by format", ["four.jpg", 0], true],
    ["an unknown format", ["five.png", 5], false],
    ["a name leaving the folder", ["../six.png", 1], false],
    ["no known extension", ["seven.gif"], false],
    ["a name holding NUL", ["x\u0000.png"], false],
    ["a name holding NUL, JPEG by format", ["x\u0000.jpg", 0], false],
    ["a name holding NUL and a callback", ["x\u0000.png", 1, true, function () { log("FAIL saved under NUL"); }], false],
];
saveRows.forEach(function (row) { check("saveToFile with " + row[0], canvas.saveToFile.apply(canvas, row[1]), row[2]); });
var files = cc.FileUtils.getInstance();
check("nothing written under the name cut at NUL", files.isFileExist(files.getWritablePath() + "x"), false);
checkThrows("saveToFile with an object name", function () { canvas.saveToFile({}); },
            "js_cocos2dx_RenderTexture_saveToFile : wrong number of arguments");
checkThrows("saveToFile without arguments", function () { canvas.saveToFile(); },
            "js_cocos2dx_RenderTexture_saveToFile : wrong number of arguments");
checkThrows("saveToFile with five", function () { canvas.saveToFile("a.png", 1, true, null, 1); },
            "js_cocos2dx_RenderTexture_saveToFile : wrong number of arguments");
check("saveToFile with a callback", canvas.saveToFile("eight.png", 1, true, function (rt, path) {
    log("saved " + (rt === canvas) + " " + path.replace(/.*\//, ""));
}), true);
check("saveToFile with a flag and a callback", canvas.saveToFile("nine.png", "rgba", function (rt, path) {
    log("saved again " + path.replace(/.*\//, ""));
}), true);

// ---- a destroyed node ----
var gone = cc.DrawNode.create();
var goneTexture = cc.RenderTexture.create(4, 4);

// ---- the frame ----
director.setClearColor(colour(0, 0, 0));
var scene = cc.Scene.create();
var plain = cc.ClippingNode.create(box(50, 50, 150, 150));
plain.addChild(layer(colour(255, 0, 0), 0));
var inverted = cc.ClippingNode.create(box(250, 50, 350, 150));
inverted.setInverted(true);
inverted.addChild(layer(colour(0, 255, 0), 200));
var outer = cc.ClippingNode.create(box(450, 50, 550, 150));
var inner = cc.ClippingNode.create(box(500, 50, 600, 150));
inner.addChild(layer(colour(0, 0, 255), 400));
outer.addChild(inner);
var shaded = cc.DrawNode.create();
shaded.drawSolidRect({x: 650, y: 50}, {x: 700, y: 150}, colour(255, 255, 255, 100));
shaded.drawSolidRect({x: 700, y: 50}, {x: 750, y: 150}, colour(255, 255, 255, 255));
var threshold = cc.ClippingNode.create(shaded);
threshold.setAlphaThreshold(0.5);
threshold.addChild(layer(colour(255, 255, 255), 600));
// Nine levels: the ninth draws unclipped.
var deepest = null, top = null;
for (var i = 0; i < 9; i++) {
    var level = cc.ClippingNode.create(box(800, 0, 960, 200));
    if (deepest) deepest.addChild(level); else top = level;
    deepest = level;
}
deepest.addChild(layer(colour(255, 255, 0), 800));
[plain, inverted, outer, threshold, top, parallax, timer].forEach(function (node) { scene.addChild(node); });
director.runWithScene(scene);

var frames = 0;
scene.schedule(function () {
    frames++;
    if (frames === 1) parallax.setPosition(100, 0);
    if (frames === 4) {
        check("ProgressTo moved the percentage", Math.round(timer.getPercentage()), 80);
        checkThrows("drawDot on a destroyed node", function () { gone.drawDot({x: 0, y: 0}, 1, colour(0, 0, 0)); },
                    "js_cocos2dx_DrawNode_drawDot : Invalid Native Object");
        checkThrows("drawPoly on a destroyed node", function () { gone.drawPoly([], colour(0, 0, 0), 1, colour(0, 0, 0)); },
                    "Invalid Native Object");
        checkThrows("saveToFile on a destroyed render texture", function () { goneTexture.saveToFile("x.png"); },
                    "js_cocos2dx_RenderTexture_saveToFile : Invalid Native Object");
        checkThrows("init on a destroyed clipping node", function () { made.init(); },
                    "js_cocos2dx_ClippingNode_init : Invalid Native Object");
        summary("clipping bindings");
    }
});

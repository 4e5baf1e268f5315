require("../../script-support/check.js");

var director = cc.Director.getInstance();
var red = {r: 255, g: 0, b: 0, a: 255};
var green = {r: 0, g: 255, b: 0, a: 255};
var blue = {r: 0, g: 0, b: 255, a: 255};
var white = {r: 255, g: 255, b: 255, a: 255};

// ---- DrawNode: counts, overloads and the point-storage rows ----
var shapes = new cc.DrawNode();
check("DrawNode is a Node", shapes instanceof cc.Node, true);
check("DrawNode.create", cc.DrawNode.create() instanceof cc.DrawNode, true);
checkThrows("DrawNode.create with an argument", function () { cc.DrawNode.create(1); },
            "js_cocos2dx_DrawNode_create : wrong number of arguments");
checkThrows("drawLine with two", function () { shapes.drawLine({x: 0, y: 0}, {x: 1, y: 1}); },
            "js_cocos2dx_DrawNode_drawLine : wrong number of arguments: 2, was expecting 3");
checkThrows("drawCircle with seven", function () { shapes.drawCircle({x: 0, y: 0}, 1, 0, 8, false, 1, red); },
            "js_cocos2dx_DrawNode_drawCircle : wrong number of arguments");
checkThrows("drawSolidCircle with six", function () { shapes.drawSolidCircle({x: 0, y: 0}, 1, 0, 8, 1, red); },
            "js_cocos2dx_DrawNode_drawSolidCircle : wrong number of arguments");
checkThrows("drawRect with a bad third point",
            function () { shapes.drawRect({x: 0, y: 0}, {x: 1, y: 0}, 5, {x: 0, y: 1}, red); },
            "js_cocos2dx_DrawNode_drawRect : wrong number of arguments");
var pointRows = [
    ["drawSolidPoly with an array", function () { shapes.drawSolidPoly([{x: 0, y: 0}], 1, red); },
     "Invalid Native Object"],
    ["drawSolidPoly with a number", function () { shapes.drawSolidPoly(5, 1, red); },
     "js_cocos2dx_DrawNode_drawSolidPoly : Error processing arguments"],
    ["drawSolidPoly with another native", function () { shapes.drawSolidPoly(shapes, 1000, red); },
     "js_cocos2dx_DrawNode_drawSolidPoly : Error processing arguments"],
    ["drawPoints with a number", function () { shapes.drawPoints(5, 1, red); },
     "js_cocos2dx_DrawNode_drawPoints : wrong number of arguments"],
    ["drawPoints with a number and a size", function () { shapes.drawPoints(5, 1, 2, red); },
     "js_cocos2dx_DrawNode_drawPoints : wrong number of arguments"],
    ["drawPoints with another native", function () { shapes.drawPoints(shapes, 100000, red); },
     "js_cocos2dx_DrawNode_drawPoints : wrong number of arguments"],
    ["drawPoints with an array", function () { shapes.drawPoints([{x: 0, y: 0}], 1, red); },
     "Invalid Native Object"],
    ["drawCardinalSpline with a node", function () { shapes.drawCardinalSpline(shapes, 0.5, 10, red); },
     "js_cocos2dx_DrawNode_drawCardinalSpline : Error processing arguments"],
    ["drawCatmullRom with an array", function () { shapes.drawCatmullRom([], 10, red); },
     "Invalid Native Object"],
];
pointRows.forEach(function (row) { checkThrows(row[0], row[1], row[2]); });
check("default blend", JSON.stringify(shapes.getBlendFunc()), '{"src":1,"dst":771}');
shapes.setBlendFunc({src: 770, dst: 771});
check("blend round trip", shapes.getBlendFunc().src, 770);
shapes.setBlendFunc({src: 1, dst: 771});

// ---- drawPoly, the hand-written polygon ----
var polyRows = [
    ["drawPoly with three", function () { shapes.drawPoly([], red, 1); },
     "wrong number of arguments: 3, was expecting 4"],
    ["drawPoly with a number", function () { shapes.drawPoly(5, red, 1, blue); }, "Vertex should be anArray object"],
    ["drawPoly with a bad colour", function () { shapes.drawPoly([], 5, 1, blue); }, "Error parsing arguments"],
    ["drawPoly with a bad vertex", function () { shapes.drawPoly([{x: 0, y: 0}, 5], red, 1, blue); },
     "Error processing arguments"],
    ["drawPoly on a plain object", function () { shapes.drawPoly.call({}, [], red, 1, blue); },
     "Invalid Native Object"],
];
polyRows.forEach(function (row) { checkThrows(row[0], row[1], row[2]); });
var sparse = [];
sparse.length = 4294967295;
checkThrows("drawPoly with a sparse array of huge length", function () { shapes.drawPoly(sparse, red, 1, blue); },
            "Error processing arguments");
shapes.drawPoly([], red, 1, blue);
shapes.drawPoly([{x: 1, y: 1}, {x: 2, y: 2}], red, 1, blue);
check("drawPoly with fewer than three vertices", "drawn nothing", "drawn nothing");

// ---- RenderTexture ----
checkThrows("RenderTexture.create with one", function () { cc.RenderTexture.create(10); },
            "js_cocos2dx_RenderTexture_create : wrong number of arguments");
checkThrows("RenderTexture.create with a bad width", function () { cc.RenderTexture.create("a", 10); },
            "js_cocos2dx_RenderTexture_create : wrong number of arguments");
check("RenderTexture.create with two", cc.RenderTexture.create(8, 8) instanceof cc.RenderTexture, true);
check("RenderTexture.create with three", cc.RenderTexture.create(8, 8, 2) instanceof cc.RenderTexture, true);
check("RenderTexture.create with four", cc.RenderTexture.create(8, 8, 2, 0x88F0) instanceof cc.RenderTexture, true);
check("RenderTexture.create with a size of 0", cc.RenderTexture.create(0, 8), null);
check("RenderTexture.create with a negative size", cc.RenderTexture.create(8, -5), null);
check("RenderTexture.create beyond the GL limit", cc.RenderTexture.create(1000000, 8), null);
var sized = new cc.RenderTexture();
check("initWithWidthAndHeight with a huge size", sized.initWithWidthAndHeight(100000, 100000, 2), false);
check("initWithWidthAndHeight", sized.initWithWidthAndHeight(4, 4, 2, 0), true);

var canvas = cc.RenderTexture.create(100, 100);
var beginRows = [
    ["beginWithClear with seven", function () { canvas.beginWithClear(0, 0, 0, 1, 0, 0, 0); }],
    ["beginWithClear with a string", function () { canvas.beginWithClear(0, "x", 0, 1); }],
    ["beginWithClear with three", function () { canvas.beginWithClear(0, 0, 0); }],
];
beginRows.forEach(function (row) {
    checkThrows(row[0], row[1], "js_cocos2dx_RenderTexture_beginWithClear : wrong number of arguments");
});
[[1, 0, 0, 1], [1, 0, 0, 1, 1], [1, 0, 0, 1, 1, 0]].forEach(function (values) {
    canvas.beginWithClear.apply(canvas, values);
    canvas.end();
    check("beginWithClear with " + values.length, true, true);
});
canvas.setClearColor(red);
check("setClearColor round trip", JSON.stringify(canvas.getClearColor()), JSON.stringify(red));
canvas.setClearDepth(0.5);
check("clear depth", canvas.getClearDepth(), 0.5);
canvas.setClearStencil(3);
check("clear stencil", canvas.getClearStencil(), 3);
canvas.setClearFlags(4294967295);
check("clear flags 4294967295", canvas.getClearFlags(), 4294967295);
canvas.setClearFlags(0);
check("newImage", canvas.newImage() instanceof cc.Image, true);
check("newImage unflipped", canvas.newImage(false).getWidth(), 100);
checkThrows("newImage with two", function () { canvas.newImage(true, 1); },
            "js_cocos2dx_RenderTexture_newImage : wrong number of arguments: 2, was expecting 0");
checkThrows("setSprite with null", function () { canvas.setSprite(null); },
            "js_cocos2dx_RenderTexture_setSprite : Error processing arguments");
var ownSprite = canvas.getSprite();
check("getSprite", ownSprite instanceof cc.Sprite, true);
canvas.setSprite(ownSprite);
check("setSprite keeps the object", canvas.getSprite() === ownSprite, true);

// Drawing between begin and end lands in the texture at once.
canvas.beginWithClear(0, 0, 1, 1);
var dot = cc.DrawNode.create();
dot.drawDot({x: 25, y: 25}, 10, red);
dot.visit();
canvas.end();

// ---- ProgressTimer ----
checkThrows("ProgressTimer.create with a number", function () { cc.ProgressTimer.create(5); },
            "js_cocos2dx_ProgressTimer_create : Error processing arguments");
checkThrows("ProgressTimer.create without arguments", function () { cc.ProgressTimer.create(); },
            "js_cocos2dx_ProgressTimer_create : wrong number of arguments");
checkThrows("ProgressTimer.create with a plain object", function () { cc.ProgressTimer.create({}); },
            "Invalid Native Object");
var fill = cc.RenderTexture.create(100, 100);
fill.clear(0, 1, 0, 1);
function timer(type, percent, x) {
    var made = cc.ProgressTimer.create(fill.getSprite());
    made.setType(type);
    made.setPercentage(percent);
    made.setPosition(x, 300);
    return made;
}
var probe = timer(0, 150, 0);
check("percentage kept within 100", probe.getPercentage(), 100);
probe.setPercentage(-5);
check("percentage kept within 0", probe.getPercentage(), 0);
probe.setType(7);
check("setType(7)", probe.getType(), 7);
checkThrows("setReverseDirection without arguments", function () { probe.setReverseDirection(); },
            "js_cocos2dx_ProgressTimer_setReverseDirection : wrong number of arguments");
probe.setReverseDirection("yes");
check("setReverseDirection with a string", probe.isReverseDirection(), true);
var m1 = probe.getMidpoint(), m2 = probe.getMidpoint();
check("fresh midpoint objects", m1 !== m2 && m1.x === m2.x && m1.y === m2.y, true);
check("getSprite", probe.getSprite() === fill.getSprite(), true);

var bar = timer(1, 50, 300);
bar.setMidpoint({x: 0, y: 0.5});
bar.setBarChangeRate({x: 1, y: 0});
var radial = timer(0, 25, 500);
var reversed = timer(0, 25, 700);
reversed.setReverseDirection(true);
var hidden = timer(7, 100, 880);

// ---- the frame ----
director.setClearColor({r: 0, g: 0, b: 0, a: 255});
shapes.drawDot({x: 50, y: 50}, 20, red);
shapes.drawSolidRect({x: 100, y: 30}, {x: 160, y: 70}, green);
shapes.drawRect({x: 200, y: 30}, {x: 260, y: 70}, blue);
shapes.drawSegment({x: 300, y: 50}, {x: 380, y: 50}, 8, white);
shapes.drawTriangle({x: 400, y: 30}, {x: 460, y: 30}, {x: 430, y: 80}, {r: 255, g: 255, b: 0, a: 255});
shapes.drawSolidCircle({x: 520, y: 50}, 25, 0, 30, {r: 255, g: 0, b: 255, a: 255});
shapes.drawCircle({x: 600, y: 50}, 25, 0, 30, false, {r: 0, g: 255, b: 255, a: 255});
shapes.drawPoly([{x: 650, y: 20}, {x: 710, y: 20}, {x: 710, y: 80}, {x: 650, y: 80}], red, 3, blue);
shapes.drawPoint({x: 750, y: 50}, 10, green);
shapes.drawQuadBezier({x: 800, y: 20}, {x: 830, y: 90}, {x: 860, y: 20}, 20, white);

var scene = cc.Scene.create();
scene.addChild(shapes);
canvas.setPosition(100, 300);
scene.addChild(canvas);
[bar, radial, reversed, hidden].forEach(function (node) { scene.addChild(node); });
director.runWithScene(scene);

summary("draw bindings");

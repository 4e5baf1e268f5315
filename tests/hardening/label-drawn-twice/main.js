require("../frames.js");

// A script draws a label itself and then changes how it looks before the
// frame's render: the scene's draw of the same label builds its letter quads
// again while the commands of the script's draw, still queued, point at the
// quads built before. Each frame tries one change after the script's draw.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var label = cc.Label.createWithSystemFont("Shadowed letters", "Arial", 24);
label.setPosition(240, 160);
scene.addChild(label);

var black = {r: 0, g: 0, b: 0, a: 255};
var changes = [
    function () { label.disableEffect(); },
    function () { label.setString("Another text, longer than the one drawn first"); },
    function () { label.enableOutline({r: 0, g: 255, b: 0, a: 255}, 2); },
    function () { label.setColor({r: 255, g: 0, b: 0}); },
    function () { label.setOpacity(100); },
    function () { label.enableGlow({r: 255, g: 255, b: 0, a: 255}); },
];

var steps = {};
changes.forEach(function (change, index) {
    steps[index + 2] = function () {
        label.setString("Shadowed letters");
        label.setColor({r: 255, g: 255, b: 255});
        label.setOpacity(255);
        label.disableEffect();
        label.enableShadow(black, {width: 3, height: -3}, 0);
        label.visit();
        change();
    };
});
// Several draws and changes in one frame before its render.
steps[changes.length + 2] = function () {
    changes.forEach(function (change) {
        label.enableShadow(black, {width: 3, height: -3}, 0);
        label.visit();
        change();
    });
    log("drawn and changed");
};
steps[changes.length + 4] = function () { log("after the attack"); };
atFrames(steps);

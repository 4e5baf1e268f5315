require("../../script-support/check.js");

// Colour glyphs have no outline: a label outlined in green with an emoji
// between two letters, and a label of the emoji face whose configuration
// asks for an outline (white), beside its letter. The last frame is checked
// in pixels.txt: the letters keep their outlines, nothing of the outline
// colours lies around the emojis. Frame rows count from the top: row =
// 639 - world y.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// Another installed face draws this emoji in outlines: an outline of it
// could be drawn, and must not be.
var grinningFace = "\uD83D\uDE00";

function placed(label, x, y) {
    label.setAnchorPoint(0, 0);
    label.setPosition(x, y);
    scene.addChild(label);
    return label;
}

var outlined = placed(cc.Label.createWithSystemFont("I" + grinningFace + "I", "Noto Color Emoji", 96), 100, 380);
outlined.enableOutline({r: 0, g: 255, b: 0, a: 255}, 8);

var config = {fontFilePath: "Noto Color Emoji", fontSize: 96, outlineSize: 8, glyphs: 0, customGlyphs: "",
              distanceFieldEnable: false};
var emojiFace = cc.Label.createWithTTF(config, grinningFace + "I");
check("the emoji face is installed", emojiFace !== null, true);
placed(emojiFace, 100, 100);
emojiFace.setTextColor({r: 255, g: 0, b: 0, a: 255});
summary("emoji outline");

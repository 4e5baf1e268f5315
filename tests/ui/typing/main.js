require("../../script-support/check.js");

// Keys and text typed through the window (input.txt) into edit boxes and a
// text field; the last frame is captured and checked (pixels.txt). Frame
// points are world points with y turned: frame y = 639 - world y.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
director.getTextureCache().addImage("red.png").setAliasTexParameters();

var heard = [];
function listener(name) {
    return {
        editBoxEditingDidBegin: function (box) { heard.push(name + " begin"); },
        editBoxTextChanged: function (box, text) { heard.push(name + " text " + text); },
        editBoxEditingDidEnd: function (box) { heard.push(name + " end"); },
        editBoxReturn: function (box) { heard.push(name + " return"); }
    };
}

// A 200 x 40 box on a red background centred at the point.
function editBox(name, x, y) {
    var box = ccui.EditBox.create({width: 200, height: 40}, "red.png");
    box.setPosition(x, y);
    box.setFontSize(30);
    box.setFontColor({r: 255, g: 255, b: 255, a: 255});
    box.setDelegate(listener(name));
    scene.addChild(box);
    return box;
}

// Typed, corrected with Backspace and ended with Enter (a "send" key).
var greeting = editBox("greeting", 200, 500);
greeting.setReturnType(2);
// Capitals at the start of each word; ended with Escape.
var title = editBox("title", 600, 500);
title.setInputFlag(2);
// Longer than the box: it scrolls to its end and is clipped (pixels.txt).
var blocks = editBox("blocks", 200, 300);
// A password keeps what is typed.
var secret = editBox("secret", 600, 100);
secret.setInputFlag(0);

var fieldEvents = [];
var field = ccui.TextField.create("name", "Arial", 30);
field.ignoreContentAdaptWithSize(false);
field.setContentSize({width: 200, height: 40});
field.setPosition(600, 300);
field.addEventListener(function (sender, type) { fieldEvents.push(type); });
scene.addChild(field);

var frames = 0;
scene.schedule(function () {
    if (++frames !== 26) return;
    check("the greeting's delegate heard the typing in order", heard.filter(function (line) {
        return line.indexOf("greeting") === 0;
    }).join(", "), "greeting begin, greeting text h, greeting text h\u00e9, greeting text h\u00e9l, " +
          "greeting text h\u00e9ll, greeting text h\u00e9llo, greeting text h\u00e9ll, greeting end, greeting return");
    check("the greeting's text", greeting.getString(), "h\u00e9ll");
    check("words begin with capitals", title.getString(), "Hello World");
    check("Escape ends the editing without a return", heard.indexOf("title end") >= 0 &&
          heard.indexOf("title return") < 0, true);
    check("the text field's events: attach, two inserts, delete, detach", fieldEvents.join(" "), "0 2 2 3 1");
    check("the text field's text", field.getString(), "a");
    check("a password keeps its characters", secret.getString(), "abc");
    check("the long text is all there", blocks.getString().length, 16);
    summary("typing");
}, 0);

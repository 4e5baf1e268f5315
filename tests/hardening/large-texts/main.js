require("../../script-support/check.js");
require("../frames.js");

// A text widget and a character-map text of 1 MiB each that never change:
// they are laid out once, not every frame, and drawn as far as one draw
// takes with one log line, frame after frame.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var line = "012345678901234567890123456789012345678901234567890123456789012\n"; // 64 characters
var mebibyte = new Array((1 << 20) / line.length + 1).join(line);
check("the text is 1 MiB", mebibyte.length, 1 << 20);

var text = ccui.Text.create(mebibyte, "Arial", 12);
text.setPosition(200, 320);
scene.addChild(text);
var atlas = ccui.TextAtlas.create(mebibyte, "digits.png", 8, 12, "0");
atlas.setPosition(600, 320);
scene.addChild(atlas);
check("the character-map text has every letter", atlas.getStringLength(), 1 << 20);

atFrames({
    20: function () {
        check("the text is still whole", text.getString().length, 1 << 20);
        summary("large texts");
        log("after the attack");
    }
});

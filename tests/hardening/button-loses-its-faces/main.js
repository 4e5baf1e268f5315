require("../frames.js");

// A script takes a button's own pictures and title away from it
// (removeAllProtectedChildren) and goes on using the button: changing its
// state, pictures, title and size, cloning it and initialising it again, while
// it is drawn.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var button = ccui.Button.create("white.png");
button.setTitleText("press");
button.setPosition(100, 100);
scene.addChild(button);

atFrames({
    2: function () {
        button.removeAllProtectedChildren();
        log("faces taken away");
    },
    3: function () {
        button.setBright(false);
        button.setBright(true);
        button.setHighlighted(true);
        button.setEnabled(false);
        button.setEnabled(true);
        button.loadTextures("white.png", "white.png", "white.png");
        button.setTitleText("again");
        button.setTitleFontSize(20);
        button.setTitleColor({r: 10, g: 20, b: 30});
        button.setScale9Enabled(true);
        button.setContentSize({width: 40, height: 30});
        button.setPressedActionEnabled(true);
        log("title " + button.getTitleText());
        scene.addChild(button.clone());
        button.init("white.png");
        log("used without its faces");
    },
    5: function () {
        log("after the attack");
    },
});

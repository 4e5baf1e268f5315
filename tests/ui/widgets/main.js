require("../../script-support/check.js");

// Widgets drawn and touched through the view's input (input.txt); the last
// frame is captured and checked (pixels.txt). Frame points are world points
// with y turned: frame y = 639 - world y.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
["nine.png", "red.png", "green.png", "blue.png", "white.png"].forEach(function (name) {
    director.getTextureCache().addImage(name).setAliasTexParameters();
});

function place(widget, x, y) {
    widget.setPosition(x, y);
    scene.addChild(widget);
    return widget;
}

// ---- drawn ----

// A nine-slice button at twice its picture's size: 10-point corners kept,
// the centre stretched.
var nine = place(ccui.Button.create("nine.png"), 100, 500);
nine.setScale9Enabled(true);
nine.setCapInsets({x: 10, y: 10, width: 10, height: 10});
nine.setContentSize({width: 60, height: 60});
check("a sliced button has its own size", JSON.stringify(nine.getContentSize()), '{"width":60,"height":60}');
check("its virtual renderer is the nine-slice renderer", nine.getVirtualRenderer() instanceof ccui.Scale9Sprite, true);

// Pressed while the touch of frame 10 holds it; disabled with and without a
// disabled picture.
var held = place(ccui.Button.create("red.png", "green.png"), 250, 500);
var disabled = place(ccui.Button.create("red.png", "green.png", "blue.png"), 350, 500);
disabled.setEnabled(false);
var plainDisabled = place(ccui.Button.create("white.png", "green.png"), 450, 500);
plainDisabled.setEnabled(false);
check("a button takes its normal picture's size", JSON.stringify(held.getNormalTextureSize()),
      '{"width":20,"height":20}');

// An HBox of three image views, each 10 points after the one before and 5
// below the top.
var row = place(ccui.HBox.create({width: 200, height: 40}), 600, 480);
["red.png", "green.png", "blue.png"].forEach(function (name) {
    var image = ccui.ImageView.create(name);
    var parameter = new ccui.LinearLayoutParameter();
    parameter.setMargin({left: 10, top: 5, right: 0, bottom: 0});
    image.setLayoutParameter(parameter);
    row.addChild(image);
});

// A sprite frame (the nine picture's centre) as an image view's picture:
// texture kind 1.
cc.SpriteFrameCache.getInstance().addSpriteFrame(
    cc.SpriteFrame.create("nine.png", {x: 10, y: 10, width: 10, height: 10}), "centre");
var framed = place(ccui.ImageView.create("centre", 1), 750, 300);
check("an image view of a sprite frame has the frame's size", JSON.stringify(framed.getContentSize()),
      '{"width":10,"height":10}');

// ---- touched ----

var heard = [];
var box = place(ccui.CheckBox.create("white.png", "green.png"), 100, 300);
box.addEventListener(function (sender, type) { heard.push("box " + type + " " + (sender === box)); });
box.addEventListener(function (sender, type) { heard.push(this.name + " " + type); }, {name: "owner"});

var tapped = place(ccui.Button.create("white.png"), 250, 300);
tapped.addClickEventListener(function (sender) { heard.push("click " + (sender === tapped)); });
tapped.addTouchEventListener(function (sender, type) { heard.push(this.name + " touch " + type); }, {name: "target"});

var frames = 0;
scene.schedule(function () {
    if (++frames !== 13) return;
    check("what the touches did", heard.join(", "),
          "box 0 true, owner 0, box 1 true, owner 1, target touch 0, target touch 2, click true, " +
          "target touch 0, target touch 1, target touch 3");
    check("the check box ends cleared", box.isSelected(), false);
    check("the held button shows itself pressed", held.isHighlighted(), true);
    summary("widgets");
}, 0);

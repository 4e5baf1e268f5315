// Extension views drawn and checked in the last frame (pixels.txt): two
// scroll views over the same four-coloured container clip it to their
// rectangles, the second showing another quarter after setContentOffset;
// two buttons whose backgrounds follow their state (normal red, disabled
// white). Frame points are world points with y turned: frame y = 639 - world y.
cc.p = function (x, y) { return {x: x, y: y}; };
cc.size = function (width, height) { return {width: width, height: height}; };
cc.color = function (r, g, b, a) { return {r: r, g: g, b: b, a: a}; };

var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function quarters() {
    var container = new cc.Layer();
    container.setContentSize(cc.size(400, 400));
    [[0, 0, 255, 0, 0], [200, 0, 0, 255, 0], [0, 200, 0, 0, 255], [200, 200, 255, 255, 255]].forEach(function (q) {
        var part = cc.LayerColor.create(cc.color(q[2], q[3], q[4], 255), 200, 200);
        part.setPosition(q[0], q[1]);
        container.addChild(part);
    });
    return container;
}

var first = cc.ScrollView.create(cc.size(100, 100), quarters());
first.setPosition(100, 300);
scene.addChild(first);

var second = cc.ScrollView.create(cc.size(100, 100), quarters());
second.setPosition(300, 300);
second.setContentOffset(cc.p(-250, -250));
scene.addChild(second);

function button(x, enabled) {
    var b = cc.ControlButton.create(new cc.Node(), ccui.Scale9Sprite.create("red.png"));
    b.setBackgroundSpriteForState(ccui.Scale9Sprite.create("white.png"), 4);
    b.setPreferredSize(cc.size(80, 40));
    b.setPosition(x, 100);
    b.setEnabled(enabled);
    scene.addChild(b);
    return b;
}
var normal = button(200, true);
var disabled = button(400, false);
log("states " + normal.getState() + " " + disabled.getState());
log("offset " + second.getContentOffset().x + " " + second.getContentOffset().y);
// input.txt taps the normal button: its target hears touch down and up inside.
normal.addTargetWithActionForControlEvents({}, function (sender, event) {
    log("button " + event + " " + (sender === normal));
}, 1 | 32);

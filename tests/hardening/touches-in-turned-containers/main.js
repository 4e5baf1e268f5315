require("../frames.js");

// Touches on what turned containers show: a scissor clip shows their
// content over the whole box on the window's axes around the container as
// drawn, a stencil clip only inside the container (the frame before the
// touches is captured, pixels.txt: frame y = 640 - world y). Every
// container is 160 x 160, its middle at (x, y), its content a square of
// 400 x 400 around it, over a grey layer that claims what reaches it:
// - turned by 45 degrees in the plane, each holding a menu item: A in a
//   scissor layout (x 120), B in a stencil layout (360), C in a scroll view
//   (600), D in a cc scroll view (840), y 470; taps at the middle, at the
//   four corners of the box around the turned square (95 points from the
//   middle on each axis) and beyond the box (125 above the middle), and a
//   touch begun at the middle that moves to a corner and ends there;
// - turned likewise, each holding a touch-enabled widget: E in a scissor
//   layout (120), F in a stencil layout (360), G in a scroll view (600),
//   y 170; taps at the same points;
// - under the 3D projection, a scissor layout turned by 50 degrees about y
//   (840, 170) holding item H: the box around it in perspective (x 827 to
//   850, y 61 to 257) reaches higher and lower than the layout (taps at y
//   252 and 68), and not as far to the side as the turned layout's own
//   rectangle does without the perspective (a tap at x 900).
var director = cc.Director.getInstance();
// Each touch heard is numbered, so that none goes unseen.
var heard = 0;
function heardBy(what) { log(++heard + ": " + what); }
var scene = greySceneClaimingTouches(function () { heardBy("the background"); });

function block(r, g, b) { return cc.LayerColor.create(colour(r, g, b), 400, 400); }

// A square of 400 x 400 around the middle of a container.
function menuOf(name, r, g, b) {
    var item = cc.MenuItemSprite.create(block(r, g, b), block(r, g, b), function () { heardBy("item " + name); });
    item.setAnchorPoint(0, 0);
    item.setPosition(-120, -120);
    var menu = cc.Menu._create();
    menu.setPosition(0, 0);
    menu.addChild(item);
    return menu;
}
function widgetOf(name, r, g, b) {
    var widget = new ccui.Layout();
    widget.setContentSize(400, 400);
    widget.setBackGroundColorType(1); // solid
    widget.setBackGroundColor({r: r, g: g, b: b});
    widget.setPosition(-120, -120);
    widget.setTouchEnabled(true);
    widget.addTouchEventListener(function (sender, type) {
        if (type === 2) heardBy("widget " + name); // ended
    });
    return widget;
}

function layout(type, content) {
    var made = new ccui.Layout();
    made.setClippingEnabled(true);
    made.setClippingType(type);
    made.setContentSize(160, 160);
    made.addChild(content);
    return made;
}
function scrollView(content) {
    var made = new ccui.ScrollView();
    made.setTouchEnabled(false);
    made.setClippingEnabled(true);
    made.setContentSize(160, 160);
    made.setInnerContainerSize({width: 160, height: 160});
    made.addChild(content);
    return made;
}
function ccScrollView(content) {
    var made = cc.ScrollView.create({width: 160, height: 160});
    made.setTouchEnabled(false);
    made.getContainer().addChild(content);
    return made;
}

// The container's corner at (-80, -80) of a holder turned about its middle.
function turned(container, x, y) {
    container.setAnchorPoint(0, 0);
    container.setPosition(-80, -80);
    var holder = new cc.Node();
    holder.setPosition(x, y);
    holder.setRotation(45);
    holder.addChild(container);
    scene.addChild(holder);
}

turned(layout(1, menuOf("A", 255, 0, 0)), 120, 470);
turned(layout(0, menuOf("B", 0, 255, 0)), 360, 470);
turned(scrollView(menuOf("C", 0, 0, 255)), 600, 470);
turned(ccScrollView(menuOf("D", 255, 255, 0)), 840, 470);
turned(layout(1, widgetOf("E", 255, 0, 255)), 120, 170);
turned(layout(0, widgetOf("F", 0, 255, 255)), 360, 170);
turned(scrollView(widgetOf("G", 255, 128, 0)), 600, 170);

var aboutY = layout(1, menuOf("H", 255, 255, 255));
aboutY.setAnchorPoint(0.5, 0.5);
aboutY.setPosition(840, 170);
aboutY.setRotation3D({x: 0, y: 50, z: 0});
scene.addChild(aboutY);

atFrames({110: function () { log("done"); }});

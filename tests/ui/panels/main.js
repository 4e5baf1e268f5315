require("../../script-support/check.js");

// Panels drawn and checked in the last frame (pixels.txt): a gradient
// background, clipping by stencil and by scissor (nested ones intersect,
// and a stencil layout inside a clipping node), a loading bar at 50 %, a
// text shadow, rich text wrapping into two lines, a gray nine-slice sprite,
// a scroll view after "jumpToBottom" and a list view with a child that is
// no item. Frame points are world points with y turned: frame y = 639 -
// world y.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
["red.png", "white.png", "nine.png"].forEach(function (name) {
    director.getTextureCache().addImage(name).setAliasTexParameters();
});

function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }

function panel(x, y, width, height) {
    var layout = new ccui.Layout();
    layout.setContentSize({width: width, height: height});
    layout.setPosition(x, y);
    return layout;
}

// An image view stretched to a size.
function sizedImage(name, width, height) {
    var image = ccui.ImageView.create(name);
    image.ignoreContentAdaptWithSize(false);
    image.setContentSize({width: width, height: height});
    return image;
}

// A layout painted green, larger than the clips it stands in.
function greenFill(x, y) {
    var fill = panel(x, y, 200, 200);
    fill.setBackGroundColorType(1);
    fill.setBackGroundColor({r: 0, g: 255, b: 0});
    return fill;
}

// A gradient from red at the top to blue at the bottom (world 20..120 x 520..620).
var gradient = panel(20, 520, 100, 100);
gradient.setBackGroundColorType(2);
gradient.setBackGroundColor({r: 255, g: 0, b: 0}, {r: 0, g: 0, b: 255});
gradient.setBackGroundColorVector({x: 0, y: -1});
scene.addChild(gradient);
check("the gradient's colours", JSON.stringify(gradient.getBackGroundStartColor()) + " " +
      JSON.stringify(gradient.getBackGroundEndColor()), '{"r":255,"g":0,"b":0} {"r":0,"g":0,"b":255}');

// Stencil clipping: world 150..200 x 520..570.
var stencil = panel(150, 520, 50, 50);
stencil.setClippingEnabled(true);
stencil.setClippingType(0);
stencil.addChild(greenFill(0, 0));
scene.addChild(stencil);

// Nested scissors: the inner one (world 280..340 x 550..610) inside the outer
// one (250..310 x 520..580) shows only 280..310 x 550..580.
var outer = panel(250, 520, 60, 60);
outer.setClippingEnabled(true);
outer.setClippingType(1);
var inner = panel(30, 30, 60, 60);
inner.setClippingEnabled(true);
inner.setClippingType(1);
inner.addChild(greenFill(-100, -100));
outer.addChild(inner);
scene.addChild(outer);

// A stencil layout (world 370..420 x 540..590) inside a clipping node whose
// stencil covers world 350..390 x 520..560: only 370..390 x 540..560 shows.
var square = cc.DrawNode.create();
square.drawSolidRect({x: 0, y: 0}, {x: 40, y: 40}, colour(255, 255, 255));
var clipper = cc.ClippingNode.create(square);
clipper.setPosition(350, 520);
var clipped = panel(20, 20, 50, 50);
clipped.setClippingEnabled(true);
clipped.addChild(greenFill(-50, -50));
clipper.addChild(clipped);
scene.addChild(clipper);

// A loading bar of 100 x 20 (world 450..550 x 560..580) at 50 %.
var bar = ccui.LoadingBar.create("white.png", 50);
bar.setScale9Enabled(true);
bar.setContentSize({width: 100, height: 20});
bar.setPosition(500, 570);
scene.addChild(bar);
check("the bar's percent", bar.getPercent(), 50);

// A full block in white with a red shadow 6 points right and down; the
// text's bottom right corner at world (700, 500).
var text = ccui.Text.create("\u2588", "DejaVu Sans", 40);
text.setAnchorPoint(1, 0);
text.setPosition(700, 500);
text.enableShadow(colour(255, 0, 0), {width: 6, height: -6});
scene.addChild(text);

// Five 20-point pictures in a rich text 60 points wide: three on the first
// line (world 20..80 x 400..420), two on the second (20..60 x 380..400).
var rich = new ccui.RichText();
rich.ignoreContentAdaptWithSize(false);
rich.setContentSize({width: 60, height: 0});
rich.setAnchorPoint(0, 0);
rich.setPosition(20, 380);
for (var i = 0; i < 5; ++i) rich.pushBackElement(ccui.RichElementImage.create(i, colour(255, 255, 255), 255, "red.png"));
rich.formatText();
scene.addChild(rich);
check("the rich text takes two lines", JSON.stringify(rich.getContentSize()), '{"width":60,"height":40}');

// A gray nine-slice sprite, 60 x 60 around world (200, 300): red corners
// turn their luminance (54), the blue centre 18.
var nine = ccui.Scale9Sprite.create("nine.png");
nine.setCapInsets({x: 10, y: 10, width: 10, height: 10});
nine.setPreferredSize({width: 60, height: 60});
nine.setFlippedX(true);
nine.setState(1);
nine.setPosition(200, 300);
scene.addChild(nine);
check("the nine-slice sprite is flipped", nine.isFlippedX(), true);

// A scroll view of 60 x 60 (world 400..460 x 270..330) over a container of
// 60 x 180: red at the container's bottom, white at its top. After
// "jumpToBottom" the red part is what the view shows.
var scroll = ccui.ScrollView.create();
scroll.setContentSize({width: 60, height: 60});
scroll.setInnerContainerSize({width: 60, height: 180});
scroll.setPosition(400, 270);
var bottom = sizedImage("red.png", 60, 60);
bottom.setPosition(30, 30);
scroll.addChild(bottom);
var top = sizedImage("white.png", 60, 60);
top.setPosition(30, 150);
scroll.addChild(top);
scroll.jumpToBottom();
scene.addChild(scroll);
check("the container at the bottom", JSON.stringify(scroll.getInnerContainer().getPosition()), '{"x":0,"y":0}');

// A list view of 60 x 60 (world 500..560 x 270..330) of six 20-point rows,
// red and white by turns, and one more child that is no item: a white
// square of 20 (world 520..540 x 310..330) over the first row. The view
// shows the first three rows, and the other child over them.
var list = ccui.ListView.create();
list.setContentSize({width: 60, height: 60});
list.setPosition(500, 270);
for (var row = 0; row < 6; ++row) list.pushBackCustomItem(sizedImage(row % 2 === 0 ? "red.png" : "white.png", 60, 20));
var other = sizedImage("white.png", 20, 20);
other.setPosition(30, 110);
list.addChild(other);
scene.addChild(list);
check("the other child is no item", list.getItems().length + " " + list.getIndex(other), "6 -1");
check("the first row's place", JSON.stringify(list.getItem(0).getPosition()), '{"x":30,"y":110}');

var frames = 0;
scene.schedule(function () {
    if (++frames === 3) summary("panels");
}, 0);

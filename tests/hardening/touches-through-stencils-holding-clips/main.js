require("../frames.js");

// Touches on items inside a clipping node whose stencil holds a clipping
// container: the container counts in the stencil with what it draws within
// its own clip, so the item shows, and takes touches, only there (or,
// inverted, only elsewhere). The frame before the touches is captured
// (pixels.txt: frame y = 640 - world y). Each cell is a clipping node at
// (x, y) holding a red menu item of 200 x 200 from its origin, over a grey
// layer that claims what reaches it; its stencil holds a container that
// clips a white 200 x 200 square from the origin down to (75, 75) to
// (125, 125): a clipping node (x 40), a stencil layout (340) and a cc
// scroll view (640); not inverted (y 380) and inverted (y 80). Taps in
// each cell at (100, 100), in the square the container lets through, and
// at (30, 30) and (170, 160), where it clips the square away.
var director = cc.Director.getInstance();
// Each touch heard is numbered, so that none goes unseen.
var heard = 0;
function heardBy(what) { log(++heard + ": " + what); }
var scene = greySceneClaimingTouches(function () { heardBy("the background"); });

function box(left, bottom, right, top) {
    var made = cc.DrawNode.create();
    made.drawSolidRect({x: left, y: bottom}, {x: right, y: top}, {r: 255, g: 255, b: 255, a: 255});
    return made;
}
function block(r, g, b) { return cc.LayerColor.create(colour(r, g, b), 200, 200); }

var kinds = {
    "clipping node": function () {
        var made = cc.ClippingNode.create(box(75, 75, 125, 125));
        made.addChild(box(0, 0, 200, 200));
        return made;
    },
    "stencil layout": function () {
        var made = new ccui.Layout();
        made.setClippingEnabled(true);
        made.setClippingType(0);
        made.setContentSize(50, 50);
        made.setPosition(75, 75);
        made.addChild(box(-75, -75, 125, 125));
        return made;
    },
    "cc scroll view": function () {
        var made = cc.ScrollView.create({width: 50, height: 50});
        made.setTouchEnabled(false);
        made.setPosition(75, 75);
        made.getContainer().setContentSize(50, 50);
        made.getContainer().addChild(box(-75, -75, 125, 125));
        return made;
    },
};

Object.keys(kinds).forEach(function (kind, column) {
    [false, true].forEach(function (inverted, row) {
        var name = kind + (inverted ? " inverted" : "");
        var item = cc.MenuItemSprite.create(block(255, 0, 0), block(255, 0, 0), function () {
            heardBy("the item in the " + name);
        });
        item.setAnchorPoint(0, 0);
        item.setPosition(0, 0);
        var menu = cc.Menu._create();
        menu.setPosition(0, 0);
        menu.addChild(item);
        var clip = cc.ClippingNode.create(kinds[kind]());
        clip.setInverted(inverted);
        clip.setPosition(40 + 300 * column, 380 - 300 * row);
        clip.addChild(menu);
        scene.addChild(clip);
    });
});

atFrames({45: function () { log("done"); }});

require("../frames.js");

// The item a menu's touch begins, moves to and ends on is the one that
// shows under it (input.txt; the frame before the touches is captured,
// pixels.txt: frame y = 640 - world y):
// - items A (red) and B (blue) of one menu overlap over world x 200..300;
//   A's images have global z 1, so A shows over B, which comes later among
//   the menu's children: a tap on the overlap, a touch moved 0 points and
//   one moved 10 points within it all end on A; one that moves from A
//   alone to B alone ends on B;
// - a menu inside a clipping scroll view (which takes no touches) has an
//   item C scrolled out of the view, where a green layer drawn before the
//   scroll view shows: a tap there goes to the layer, one on item D in the
//   view activates D;
// - a menu inside a clipping node whose stencil covers the left half of
//   item E, over a cyan layer drawn before it: a tap on E's right half goes
//   to the layer, one on its left half activates E.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

function block(r, g, b, width, height) { return cc.LayerColor.create(colour(r, g, b), width, height); }

// An item of two images of one colour, its box's corner at (x, y).
function item(name, r, g, b, x, y, width, height) {
    var made = cc.MenuItemSprite.create(block(r, g, b, width, height), block(r, g, b, width, height),
                                        function () { log("activated " + name); });
    made.setAnchorPoint(0, 0);
    made.setPosition(x, y);
    return made;
}

function menuOf(items) {
    var made = cc.Menu._create();
    made.setPosition(0, 0);
    items.forEach(function (each) { made.addChild(each); });
    return made;
}

// A layer of a colour that claims the touches landing on it.
function claimingLayer(name, r, g, b, x, y, width, height) {
    var layer = block(r, g, b, width, height);
    layer.setPosition(x, y);
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = layer.convertToNodeSpace(touch.getLocation());
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return false;
        log("heard by " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    scene.addChild(layer);
}

// Overlapping items, A's images over B's.
var a = item("A", 255, 0, 0, 100, 450, 200, 100);
a.getNormalImage().setGlobalZOrder(1);
a.getSelectedImage().setGlobalZOrder(1);
scene.addChild(menuOf([a, item("B", 0, 0, 255, 200, 450, 200, 100)]));

// A scroll view of 200 x 100 at (500, 450), its container 200 x 300 shown
// from its top: container y 200..300 in the view, at world 450..550.
claimingLayer("the green layer", 0, 255, 0, 500, 300, 200, 100);
var scroll = new ccui.ScrollView();
scroll.setTouchEnabled(false);
scroll.setClippingEnabled(true);
scroll.setContentSize(200, 100);
scroll.setInnerContainerSize({width: 200, height: 300});
scroll.setPosition(500, 450);
scroll.addChild(menuOf([item("C", 255, 0, 255, 0, 50, 200, 100), item("D", 255, 255, 0, 0, 220, 200, 60)]));
scene.addChild(scroll);

// A clipping node at (100, 100) whose stencil covers 100 x 100 from its
// origin; item E spans 200 x 100 from there.
claimingLayer("the cyan layer", 0, 255, 255, 100, 100, 200, 100);
var stencil = cc.DrawNode.create();
stencil.drawSolidRect({x: 0, y: 0}, {x: 100, y: 100}, {r: 255, g: 255, b: 255, a: 255});
var clip = cc.ClippingNode.create(stencil);
clip.setPosition(100, 100);
clip.addChild(menuOf([item("E", 255, 128, 0, 0, 0, 200, 100)]));
scene.addChild(clip);

atFrames({30: function () { log("done"); }});

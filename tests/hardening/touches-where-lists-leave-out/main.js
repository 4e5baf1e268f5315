require("../frames.js");

// What a list or page view does not draw hears nothing, and a menu's touch
// moved or ended where something shows over its item selects nothing
// (input.txt; the frame before the touches is captured, pixels.txt: frame
// y = 640 - world y). Every touch heard is noted, and the notes are
// printed in one line at the end.
// - A list view of 150 x 150 at (20, 420), clipping off, of four 150 x 100
//   layouts each holding a menu whose item covers it: items 0 and 1 are in
//   view (item 1 drawn whole, below the view too), items 2 and 3 are not
//   drawn: taps where they lie go to the background.
// - A clipping page view of 200 x 150 at (300, 420) showing page 0 (cyan):
//   page 2 holds a menu item, a touch-enabled layout and a node with a
//   touch listener of its own, each placed back into page 0's area; taps
//   there go to the page view.
// - Five menus in a row at y 20..100, each with an item A of 120 x 80 whose
//   right half something shows over: a layer drawn after the menu, a layer
//   of a higher global z drawn before it, another menu's item, a list
//   view's touch-enabled item, a page view. A touch that begins on A's
//   left half and moves or ends on its right half activates nothing.
var director = cc.Director.getInstance();
var scene = greyScene();
var heard = [];
function note(what) { heard.push(what); }

function block(r, g, b, width, height) { return cc.LayerColor.create(colour(r, g, b), width, height); }

// A menu at the scene's origin of one item of a colour, its box's corner
// at (x, y) of its parent.
function menuWithItem(name, r, g, b, x, y, width, height) {
    var item = cc.MenuItemSprite.create(block(r, g, b, width, height), block(r, g, b, width, height),
                                        function () { note("activated " + name); });
    item.setAnchorPoint(0, 0);
    item.setPosition(x, y);
    var menu = cc.Menu._create();
    menu.setPosition(0, 0);
    menu.addChild(item);
    return menu;
}

// A node of a size whose own listener claims what lands in its box.
function claiming(node, name, width, height) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = node.convertToNodeSpace(touch.getLocation());
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return false;
        note("heard by " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return node;
}

function layout(r, g, b, width, height) {
    var made = new ccui.Layout();
    made.setContentSize(width, height);
    made.setBackGroundColorType(1); // solid
    made.setBackGroundColor({r: r, g: g, b: b});
    return made;
}

function touchedLayout(name, r, g, b, width, height) {
    var made = layout(r, g, b, width, height);
    made.setTouchEnabled(true);
    made.addTouchEventListener(function (sender, type) { if (type === 0) note("touched " + name); });
    return made;
}

claiming(scene, "the background", 960, 640);

// The list view, clipping off.
var colours = [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0]];
var list = new ccui.ListView();
list.setDirection(1);
list.setClippingEnabled(false);
list.setContentSize(150, 150);
list.setPosition(20, 420);
colours.forEach(function (c, i) {
    var item = layout(c[0], c[1], c[2], 150, 100);
    item.addChild(menuWithItem("list item " + i, c[0], c[1], c[2], 0, 0, 150, 100));
    list.pushBackCustomItem(item);
});
scene.addChild(list);

// The page view; page 2 stands 400 points right of page 0 while page 0 shows.
var pages = new ccui.PageView();
pages.setContentSize(200, 150);
pages.setPosition(300, 420);
pages.addTouchEventListener(function (sender, type) { if (type === 0) note("touched the page view"); });
for (var p = 0; p < 3; p++) pages.addPage(new ccui.Layout());
pages.getPage(0).addChild(block(0, 255, 255, 200, 150));
var far = pages.getPage(2);
far.addChild(menuWithItem("page 2's item", 255, 0, 255, -380, 20, 50, 50));
var farWidget = touchedLayout("page 2's layout", 255, 128, 0, 50, 50);
farWidget.setPosition(-310, 20);
far.addChild(farWidget);
var farNode = claiming(block(128, 0, 255, 40, 50), "page 2's node", 40, 50);
farNode.setPosition(-250, 20);
far.addChild(farNode);
scene.addChild(pages);

// The menus whose item's right half something covers.
var covers = [
    function (x) {
        var layer = claiming(block(255, 255, 255, 60, 80), "cover 0", 60, 80);
        layer.setPosition(x + 60, 20);
        scene.addChild(layer);
    },
    function (x) {
        var layer = claiming(block(255, 255, 255, 60, 80), "cover 1", 60, 80);
        layer.setPosition(x + 60, 20);
        layer.setGlobalZOrder(1);
        return layer;
    },
    function (x) { scene.addChild(menuWithItem("B 2", 0, 0, 255, x + 60, 20, 60, 80)); },
    function (x) {
        var covering = new ccui.ListView();
        covering.setContentSize(60, 80);
        covering.setPosition(x + 60, 20);
        covering.pushBackCustomItem(touchedLayout("list cover 3", 0, 255, 0, 60, 80));
        scene.addChild(covering);
    },
    function (x) {
        var covering = new ccui.PageView();
        covering.setContentSize(60, 80);
        covering.setPosition(x + 60, 20);
        covering.addPage(layout(0, 128, 255, 60, 80));
        covering.addTouchEventListener(function (sender, type) { if (type === 0) note("touched page cover 4"); });
        scene.addChild(covering);
    }
];
covers.forEach(function (cover, k) {
    var x = 20 + 190 * k;
    var before = k === 1 ? cover(x) : null;
    if (before) scene.addChild(before);
    scene.addChild(menuWithItem("A " + k, 255, 0, 0, x, 20, 120, 80));
    if (k !== 1) cover(x);
});

atFrames({55: function () { log("heard: " + heard.join(", ")); }});

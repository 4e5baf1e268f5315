require("../frames.js");

// A touch goes to the colour that shows, inside list views, whose container
// draws its items in list order and then its children that are no items.
// Three vertical lists of 200 x 400 stand side by side, each of 160 x 80
// layouts of a colour of their own, overlapping by 20 points (margin -20),
// so that each item shows over the one before it in the list:
// - A: four items, then a fifth inserted at place 0, drawn first;
// - B: five items, item 1 then given local z -1 (an item's local z does not
//   change its place in the list);
// - C: five items, and a layout of the container that is no item, of local
//   z -1, over items 1 and 2 (drawn after the items).
// Each layout claims the touches that land in its own box and says so; the
// frame that follows the layouts' making is captured (pixels.txt), and each
// touch of input.txt must go to the colour shown there.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var touched = 0;

function claimTouches(node, name) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = node.convertToNodeSpace(touch.getLocation());
        var size = node.getContentSize();
        if (at.x < 0 || at.y < 0 || at.x >= size.width || at.y >= size.height) return false;
        touched++;
        log("touch " + touched + ": " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

function coloured(name, r, g, b, width, height) {
    var layout = new ccui.Layout();
    layout.setContentSize(width, height);
    layout.setBackGroundColorType(1); // solid
    layout.setBackGroundColor({r: r, g: g, b: b});
    claimTouches(layout, name);
    return layout;
}

var colours = [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [0, 255, 255]];

function list(name, x, count) {
    var made = new ccui.ListView();
    made.setDirection(1);
    made.setContentSize(200, 400);
    made.setItemsMargin(-20);
    made.setPosition(x, 120);
    for (var i = 0; i < count; i++) {
        var c = colours[i];
        made.pushBackCustomItem(coloured(name + " item " + i, c[0], c[1], c[2], 160, 80));
    }
    scene.addChild(made);
    return made;
}

var a = list("A", 40, 4);
a.insertCustomItem(coloured("A new item", 255, 0, 255, 160, 80), 0);

var b = list("B", 360, 5);
b.getItem(1).setLocalZOrder(-1);

var c = list("C", 680, 5);
var other = coloured("C other child", 255, 128, 0, 100, 100);
other.setPosition(50, 220);
c.addChild(other, -1);

atFrames({150: function () { log("done"); }});

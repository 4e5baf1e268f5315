require("../frames.js");

// A touch goes to the colour that shows, for nodes that show one of several
// renderers: a node's listeners rank where the renderers it draws with now
// stand, a hidden one drawing nothing, and a menu hears a touch on an item
// where the item shows. In each cell a green square of a global z given is
// drawn first; the node drawn after it shows blue over the square's right
// half, through its renderer shown, and keeps red ones hidden. Either the
// renderer shown has global z -1 and the hidden ones 0, the square 0
// ("shown under"), or the renderer shown 0 and a hidden one 2, the square 1
// ("hidden over"): the green shows over the blue, and a touch there goes to
// the square. Each node claims the touches on its blue, the square those
// on its own; the menus hear touches (an item's activation says so), the
// widgets none of their own (which would press them and show other
// renderers). First a tap where each square and node overlap: the square
// hears it, and no item is activated; the frame after them is captured
// (pixels.txt). Then a tap where each node is alone: an enabled menu item
// is activated, any other node hears it.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var size = 80;
var phase = "overlap";

function claimTouches(node, name, left, bottom) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = touch.getLocation();
        if (at.x < left || at.y < bottom || at.x >= left + size || at.y >= bottom + size) return false;
        log(phase + ": " + name);
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

function picture(name, globalZ) {
    var sprite = cc.Sprite.create(name + ".png");
    sprite.setGlobalZOrder(globalZ);
    return sprite;
}

// A menu item in a menu at the origin, its box at (x, y).
function inMenu(item, x, y) {
    var menu = cc.Menu._create(item);
    menu.setPosition(0, 0);
    var box = item.getContentSize();
    item.setScale(size / box.width, size / box.height);
    item.setPosition(x + size / 2, y + size / 2);
    return menu;
}

function widgetAt(widget, x, y) {
    widget.setTouchEnabled(false);
    widget.setScale(size);
    widget.setPosition(x + size / 2, y + size / 2);
    return widget;
}

function spriteItem(state) {
    return function (x, y) {
        var item = cc.MenuItemSprite.create(picture(state === "normal" ? "blue" : "red", 0),
                                            picture(state === "selected" ? "blue" : "red", 0),
                                            picture(state === "disabled" ? "blue" : "red", 0));
        return showInState(item, state, x, y);
    };
}

function imageItem(state) {
    return function (x, y) {
        var item = new cc.MenuItemImage();
        item.initWithNormalImage(state === "normal" ? "blue.png" : "red.png",
                                 state === "selected" ? "blue.png" : "red.png",
                                 state === "disabled" ? "blue.png" : "red.png", function () {});
        return showInState(item, state, x, y);
    };
}

// The item in its state, its image shown at global z -1.
function showInState(item, state, x, y) {
    if (state === "selected") item.selected();
    if (state === "disabled") item.setEnabled(false);
    var shown = {normal: item.getNormalImage(), selected: item.getSelectedImage(), disabled: item.getDisabledImage()};
    shown[state].setGlobalZOrder(-1);
    return {node: item, root: inMenu(item, x, y)};
}

// A widget in a state (a function of it), the renderer it then shows
// (getVirtualRenderer) at global z -1, and a button's title (shown, if
// empty) with it.
function widgetShownUnder(make, state) {
    return function (x, y) {
        var widget = make();
        state(widget);
        widget.getVirtualRenderer().setGlobalZOrder(-1);
        if (widget.getTitleRenderer) widget.getTitleRenderer().setGlobalZOrder(-1);
        return {node: widget, root: widgetAt(widget, x, y)};
    };
}

// A label item, its label shown at global z -1.
function labelShownUnder(item, x, y) {
    item.getLabel().setGlobalZOrder(-1);
    return {node: item, root: inMenu(item, x, y)};
}

function blueBlock() {
    var label = cc.Label.createWithSystemFont("\u2588", "DejaVu Sans", 40);
    label.setColor(colour(0, 0, 255));
    return label;
}

function button() { return ccui.Button.create("blue.png", "blue.png", "blue.png"); }
function checkBox() { return ccui.CheckBox.create("blue.png", "blue.png", "red.png", "blue.png", "red.png"); }
function normal() {}
function pressed(widget) { widget.setHighlighted(true); }
function disabled(widget) { widget.setBright(false); }

var cases = [
    {name: "a menu item's normal image over an image view", under: true, make: spriteItem("normal"), imageView: true},
    {name: "a sprite item's selected image", under: true, make: spriteItem("selected")},
    {name: "a sprite item's disabled image", under: true, make: spriteItem("disabled")},
    {name: "an image item's normal image", under: true, make: imageItem("normal")},
    {name: "an image item's selected image", under: true, make: imageItem("selected")},
    {name: "an image item's disabled image", under: true, make: imageItem("disabled")},
    {name: "a toggle's second item", under: true, make: function (x, y) {
        var toggle = cc.MenuItemToggle._create(cc.MenuItemSprite.create(picture("red", 0), picture("red", 0)),
                                               cc.MenuItemSprite.create(picture("blue", -1), picture("red", 0)));
        toggle.setSelectedIndex(1);
        return {node: toggle, root: inMenu(toggle, x, y)};
    }},
    {name: "a multiplex's second layer", under: true, make: function (x, y) {
        var red = cc.LayerColor.create(colour(255, 0, 0), size, size);
        var blue = cc.LayerColor.create(colour(0, 0, 255), size, size);
        blue.setGlobalZOrder(-1);
        var multiplex = cc.LayerMultiplex.create(red, blue);
        multiplex.switchTo(1);
        multiplex.setPosition(x, y);
        return {node: multiplex, root: multiplex};
    }},
    {name: "a button's normal face", under: true, make: widgetShownUnder(button, normal)},
    {name: "a button's pressed face", under: true, make: widgetShownUnder(button, pressed)},
    {name: "a button's disabled face", under: true, make: widgetShownUnder(button, disabled)},
    {name: "a check box's box", under: true, make: widgetShownUnder(checkBox, normal)},
    // The box is the renderer a script reaches: hidden while pressed or disabled.
    {name: "a check box pressed, its box hidden over", under: false, make: function (x, y) {
        var box = checkBox();
        box.getVirtualRenderer().setGlobalZOrder(2);
        box.setHighlighted(true);
        return {node: box, root: widgetAt(box, x, y)};
    }},
    {name: "a check box disabled, its box hidden over", under: false, make: function (x, y) {
        var box = checkBox();
        box.getVirtualRenderer().setGlobalZOrder(2);
        box.setBright(false);
        return {node: box, root: widgetAt(box, x, y)};
    }},
    {name: "a label item's label", under: true, make: function (x, y) {
        return labelShownUnder(cc.MenuItemLabel.create(blueBlock()), x, y);
    }},
    {name: "a font item's label", under: true, make: function (x, y) {
        var item = cc.MenuItemFont.create("\u2588");
        item.setFontName("DejaVu Sans");
        item.getLabel().setColor(colour(0, 0, 255));
        return labelShownUnder(item, x, y);
    }},
    {name: "an atlas font item's label", under: true, make: function (x, y) {
        return labelShownUnder(cc.MenuItemAtlasFont.create("0", "blue.png", 1, 1, 48), x, y);
    }},
];

cases.forEach(function (row, i) {
    var left = 20 + 155 * (i % 6);
    var bottom = 40 + 200 * Math.floor(i / 6);
    var green;
    if (row.imageView) {
        green = ccui.ImageView.create("green.png");
        widgetAt(green, left, bottom);
    } else {
        green = cc.LayerColor.create(colour(0, 255, 0), size, size);
        green.setPosition(left, bottom);
    }
    green.setGlobalZOrder(row.under ? 0 : 1);
    scene.addChild(green);
    claimTouches(green, "green of " + row.name, left, bottom);
    var made = row.make(left + size / 2, bottom);
    scene.addChild(made.root);
    claimTouches(made.node, row.name, left + size / 2, bottom);
    if (made.root instanceof cc.Menu) made.node.setCallback(function () { log(phase + ": activated " + row.name); });
});

// The taps where the nodes are alone begin three frames after the last on
// an overlap ends.
var steps = {};
steps[2 * cases.length + 2] = function () { phase = "alone"; };
steps[4 * cases.length + 6] = function () { log("done"); };
atFrames(steps);

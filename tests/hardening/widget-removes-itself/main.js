require("../../script-support/check.js");

// Every widget and control under a touch (the input that CMakeLists.txt
// writes: one began, moved and ended per case) whose listener or control target removes the sender, its
// holder, or replaces the scene, in the touch's first, second or third
// step. The engine goes on with the widget's own handling after the
// listener returns: the widget must still be there for it. Touches land on
// world point (480, 320) and move to (465, 320); every widget stands there.
var director = cc.Director.getInstance();
var firstScene = new cc.Scene();
director.runWithScene(firstScene); // it runs from the first frame on
var spot = {x: 480, y: 320};
var size = {width: 80, height: 80};

function sized(widget) {
    widget.ignoreContentAdaptWithSize(false);
    widget.setContentSize(size);
    return widget;
}
function touchable(widget) {
    widget.setTouchEnabled(true);
    return sized(widget);
}
function scaled(node) {
    node.setScale(4); // the 20-point pictures grow to 80 points
    return node;
}
function sprite(name) { return cc.Sprite.create(name); }

// Holders: a plain layout, or a container the widget goes into.
function plainHolder() { return ccui.Layout.create(); }
function listHolder() { return sized(ccui.ListView.create()); }
function pageHolder() { return sized(ccui.PageView.create()); }

// A container holder stands on the spot with the widget in its view.
function placeIn(holder, widget) {
    if (holder instanceof ccui.ListView) {
        holder.pushBackCustomItem(widget);
    } else if (holder instanceof ccui.PageView) {
        var page = sized(ccui.Layout.create());
        page.addChild(widget);
        holder.addPage(page);
        widget.setPosition(40, 40);
    } else if (holder instanceof ccui.ScrollView) {
        holder.addChild(widget);
        widget.setPosition(40, 160); // the container's top shows first
    } else {
        holder.addChild(widget);
        widget.setPosition(spot.x, spot.y);
        return;
    }
    holder.setPosition(spot.x, spot.y);
}

function touchListened(widget, handler) { widget.addTouchEventListener(handler); }
function touchTargeted(widget, handler) { widget.addTouchEventListener(handler, {name: "target"}); }
function eventListened(widget, handler) { widget.addEventListener(handler); }
function eventTargeted(widget, handler) { widget.addEventListener(handler, {name: "target"}); }
function clickListened(widget, handler) { widget.addClickEventListener(handler); }
function controlTargeted(control, handler) { control.addTargetWithActionForControlEvents({}, handler, 511); }
function scrollDelegated(view, handler) { view.setDelegate({scrollViewDidScroll: handler}); }

function slider() {
    var made = ccui.Slider.create();
    made.loadBarTexture("white.png");
    made.loadSlidBallTextures("green.png");
    made.setScale9Enabled(true);
    return sized(made);
}
function scrollView() {
    var view = sized(ccui.ScrollView.create());
    view.setInnerContainerSize({width: 200, height: 200});
    view.setDirection(3);
    return view;
}
function listView() {
    var view = sized(ccui.ListView.create());
    for (var i = 0; i < 3; i++) view.pushBackCustomItem(sized(ccui.Layout.create()));
    return view;
}
function pageView() {
    var view = sized(ccui.PageView.create());
    for (var i = 0; i < 2; i++) view.addPage(sized(ccui.Layout.create()));
    return view;
}
function extensionScrollView() {
    var content = new cc.Layer();
    content.setContentSize({width: 300, height: 300});
    var view = cc.ScrollView.create(size, content);
    view.ignoreAnchorPointForPosition(false);
    return centred(view);
}
// A picker made for a panel node, taken out of it.
function picker(kind) {
    var made = kind.create(new cc.Node(), {x: 0, y: 0});
    made.removeFromParent(false);
    return centred(made);
}
function centred(node) {
    node.setAnchorPoint({x: 0.5, y: 0.5});
    return node;
}

// [name, make the widget, install the listener, holder]
var rows = [
    ["Widget touch", function () { return touchable(new ccui.Widget()); }, touchListened],
    ["Button touch", function () { return sized(ccui.Button.create("white.png")); }, touchListened],
    ["Button touch target", function () { return sized(ccui.Button.create("white.png")); }, touchTargeted],
    ["Button click", function () { return sized(ccui.Button.create("white.png")); }, clickListened],
    ["CheckBox touch", function () { return scaled(ccui.CheckBox.create("white.png", "green.png")); }, touchListened],
    ["CheckBox event", function () { return scaled(ccui.CheckBox.create("white.png", "green.png")); }, eventListened],
    ["CheckBox event target", function () { return scaled(ccui.CheckBox.create("white.png", "green.png")); },
     eventTargeted],
    ["ImageView touch", function () { return touchable(ccui.ImageView.create("white.png")); }, touchListened],
    ["Text touch", function () { return touchable(ccui.Text.create("touch", "Arial", 30)); }, touchListened],
    ["TextField touch", function () { return touchable(ccui.TextField.create("type", "Arial", 30)); },
     touchListened],
    ["TextField event", function () { return touchable(ccui.TextField.create("type", "Arial", 30)); },
     eventListened],
    ["Layout touch", function () { return touchable(ccui.Layout.create()); }, touchListened],
    ["ScrollView touch", scrollView, touchListened],
    ["ScrollView event", scrollView, eventListened],
    ["ScrollView event target", scrollView, eventTargeted],
    ["ListView touch", listView, touchListened],
    ["ListView event", listView, eventListened],
    ["PageView touch", pageView, touchListened],
    ["PageView event", pageView, eventListened],
    ["Slider touch", slider, touchListened],
    ["Slider event", slider, eventListened],
    ["Slider event target", slider, eventTargeted],
    ["Button in a ScrollView", function () { return sized(ccui.Button.create("white.png")); }, touchListened,
     scrollView],
    ["Button in a ListView", function () { return sized(ccui.Button.create("white.png")); }, touchListened,
     listHolder],
    ["Button in a PageView", function () { return sized(ccui.Button.create("white.png")); }, touchListened,
     pageHolder],
    ["ControlButton", function () {
        var button = cc.ControlButton.create("press", "Arial", 30);
        button.setPreferredSize(size);
        return button;
    }, controlTargeted],
    ["ControlSlider", function () {
        return scaled(cc.ControlSlider.create("white.png", "green.png", "red.png"));
    }, controlTargeted],
    ["ControlSwitch", function () { // the move takes it off the 20-point switch, which turns off
        return cc.ControlSwitch.create(sprite("white.png"), sprite("green.png"), sprite("red.png"), sprite("white.png"));
    }, controlTargeted],
    ["ControlStepper", function () {
        return scaled(cc.ControlStepper.create(sprite("white.png"), sprite("green.png")));
    }, controlTargeted],
    ["ControlPotentiometer", function () {
        return scaled(cc.ControlPotentiometer.create("white.png", "green.png", "red.png"));
    }, controlTargeted],
    ["ControlColourPicker", function () { return cc.ControlColourPicker.create(); }, controlTargeted],
    ["ControlHuePicker", function () { return picker(cc.ControlHuePicker); }, controlTargeted],
    ["ControlSaturationBrightnessPicker", function () { return picker(cc.ControlSaturationBrightnessPicker); },
     controlTargeted],
    ["extension ScrollView", extensionScrollView, scrollDelegated]
];

var cases = [];
rows.forEach(function (row) {
    ["sender", "holder", "scene"].forEach(function (action) {
        [0, 1, 2].forEach(function (step) {
            cases.push({row: row, action: action, step: step});
        });
    });
});

var acted = {};
var current = null;
var step = -1; // the touch step being played: 0 began, 1 moved, 2 ended

function act(kase, sender) {
    if (kase !== current || kase.done || step !== kase.step) return;
    kase.done = true;
    acted[kase.row[0]] = (acted[kase.row[0]] || 0) + 1;
    if (kase.action === "sender") {
        sender.removeFromParent(true);
    } else if (kase.action === "holder") {
        kase.holder.removeFromParent(true);
    } else {
        director.replaceScene(new cc.Scene());
    }
}

function setUp(kase) {
    var row = kase.row;
    var holder = (row[3] || plainHolder)();
    var widget = row[1]();
    placeIn(holder, widget);
    (director.getRunningScene() || firstScene).addChild(holder);
    kase.holder = holder;
    row[2](widget, function (sender) { act(kase, sender); });
    current = kase;
}

// Heard before every widget: which step of the touch plays.
var steps = cc.EventListenerTouchOneByOne.create();
steps.setSwallowTouches(false);
steps.onTouchBegan = function () { step = 0; return true; };
steps.onTouchMoved = function () { step = 1; };
steps.onTouchEnded = function () { step = 2; };
director.getEventDispatcher().addEventListenerWithFixedPriority(steps, -1);

// After a touch's end the next case comes in (its holder replaces the last).
var next = 0;
function nextCase() {
    // A holder that a listener took away, or whose scene went, is gone.
    if (current && (!current.done || current.action === "sender")) current.holder.removeFromParent(true);
    if (next === cases.length) {
        current = null;
        var silent = rows.filter(function (row) { return !acted[row[0]]; }).map(function (row) { return row[0]; });
        check("every row's listener acted", silent.join(", "), "");
        summary("widgets removed in their listeners");
        log("after the attack");
        return;
    }
    setUp(cases[next++]);
}
nextCase();
director.getScheduler().scheduleCallbackForTarget({}, function () {
    if (step !== 2 || !current) return;
    step = -1;
    nextCase();
}, 0, 4294967294, 0, false);

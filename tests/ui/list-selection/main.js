require("../../script-support/check.js");

// A list view's selection under touches played into the view (input.txt):
// each case's list stands at world (430, 270), 100 x 100, and takes one
// touch that begins on its item 2 (world point (480, 320)). A tap, or a
// drag within the takeover distance, selects the item and clicks it (when
// it takes touches); a drag past that distance scrolls the list, which
// takes the touch from the item: it selected the item at the press, and
// ends with no selection end and no click. Frame points are world points
// with y turned: frame y = 639 - world y.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);
var corner = {x: 430, y: 270};
var view = {width: 100, height: 100};

var heard = [];

function sized(widget, width, height) {
    widget.ignoreContentAdaptWithSize(false);
    widget.setContentSize({width: width, height: height});
    return widget;
}

// A list of ten 20-point items along its direction (1 vertical, 2
// horizontal), touchable or not, telling what it hears.
function list(direction, touchable) {
    var made = sized(ccui.ListView.create(), view.width, view.height);
    made.setDirection(direction);
    for (var i = 0; i < 10; i++) {
        var item = direction === 1 ? sized(ccui.Layout.create(), 100, 20) : sized(ccui.Layout.create(), 20, 100);
        item.setTouchEnabled(touchable);
        item.addClickEventListener(function (sender) { heard.push("click " + made.getIndex(sender)); });
        made.pushBackCustomItem(item);
    }
    made.addEventListener(function (sender, type) {
        heard.push((type === 0 ? "start@" : type === 1 ? "end@" : "event " + type + "@") + sender.getCurSelectedIndex());
    });
    return made;
}

// The list stands at the corner, alone or inside a vertical scroll view of
// three views' height, at the top of its container (which shows first).
function standing(made) {
    made.setPosition(corner);
    return made;
}
function inScrollView(made) {
    var outer = sized(ccui.ScrollView.create(), view.width, view.height);
    outer.setDirection(1);
    outer.setInnerContainerSize({width: view.width, height: 3 * view.height});
    made.setPosition(0, 2 * view.height);
    outer.addChild(made);
    outer.setPosition(corner);
    return outer;
}

// [name, list direction, whether the items take touches, where it stands]
var kinds = [
    ["vertical", 1, true, standing],
    ["horizontal", 2, true, standing],
    ["vertical in a scroll view", 1, true, inScrollView],
    ["horizontal in a scroll view", 2, true, inScrollView],
    ["vertical of items that take no touches", 1, false, standing],
    ["vertical of items that take no touches, in a scroll view", 1, false, inScrollView]
];
// What each gesture of input.txt ends with, on touchable items and on items
// that take no touches (which never click).
var gestures = [
    ["tap", "start@2, end@2, click 2", "start@2, end@2"],
    ["drag short of the takeover distance", "start@2, end@2, click 2", "start@2, end@2"],
    ["drag past the takeover distance", "start@2", "start@2"]
];

var cases = [];
kinds.forEach(function (kind) {
    gestures.forEach(function (gesture) {
        cases.push({name: kind[0] + ": " + gesture[0], make: function () { return kind[3](list(kind[1], kind[2])); },
                    want: kind[2] ? gesture[1] : gesture[2]});
    });
});

// Heard before every widget: whether the touch has ended.
var ended = false;
var spy = cc.EventListenerTouchOneByOne.create();
spy.setSwallowTouches(false);
spy.onTouchBegan = function () { ended = false; return true; };
spy.onTouchEnded = function () { ended = true; };
director.getEventDispatcher().addEventListenerWithFixedPriority(spy, -1);

// After each touch's end, its case is checked and the next one comes in.
var next = 0;
var current = null;
var shown = null;
function nextCase() {
    if (current) {
        check(current.name, heard.join(", "), current.want);
        var selected = shown instanceof ccui.ListView ? shown : shown.getChildren()[0];
        check(current.name + ": the selected index is the pressed item's", selected.getCurSelectedIndex(), 2);
        shown.removeFromParent(true);
    }
    heard = [];
    if (next === cases.length) {
        current = null;
        summary("list selection");
        return;
    }
    current = cases[next++];
    shown = current.make();
    scene.addChild(shown);
}
nextCase();
director.getScheduler().scheduleCallbackForTarget({}, function () {
    if (!ended || !current) return;
    ended = false;
    nextCase();
}, 0, 4294967294, 0, false);

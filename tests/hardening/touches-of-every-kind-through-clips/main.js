require("../frames.js");

// Every kind that takes touches by its own hit test, inside every clipping
// container: it hears a touch only where the container lets it show. The
// frame before the touches is captured (pixels.txt: frame y = 640 - world
// y). A table of cells: a row a kind (19, the first at the top), a column
// a container (7), each cell's corner at (10 + 135 column, 606 - 32 row).
// The kind spans 80 x 24 from the corner, over a blue layer of that size;
// the container shows its left half only (the right half where a plain
// node holds it, nothing where a hidden node does). Its touches, from a
// listener heard first that claims without keeping them from others:
// - taps at (20, 12), where the kind shows, and at (60, 12), where the
//   container hides it: taken by the kind, or heard by the grey background
//   layer that claims what reaches it;
// - a touch that begins where the kind shows and ends where it is hidden:
//   a widget clicks, a control sends "up inside" and a table view touches
//   its cell only where the kind shows (an edit box hears of the end of its
//   editing from a touch that begins where it does not show);
// - a touch that begins where the kind shows, moves where it is hidden and
//   ends where it shows (the kinds that show a touch pressing them): they
//   show themselves pressed only while the touch is where they show.
var director = cc.Director.getInstance();
var backgroundHeard = false;
var scene = greySceneClaimingTouches(function () { backgroundHeard = true; });

var WIDTH = 80, HEIGHT = 24, SHOWN = 40;
function cornerX(column) { return 10 + 135 * column; }
function cornerY(row) { return 606 - 32 * row; }

function sprite() { return cc.Sprite.create("white.png"); }
// A node of any size scaled to span the kind's box from its corner.
function fitted(node) {
    var size = node.getContentSize();
    node.setAnchorPoint(0, 0);
    node.setPosition(0, 0);
    node.setScaleX(WIDTH / size.width);
    node.setScaleY(HEIGHT / size.height);
    return node;
}
function sized(widget) {
    widget.ignoreContentAdaptWithSize(false);
    widget.setContentSize(WIDTH, HEIGHT);
    return widget;
}
function page() {
    var made = new ccui.Layout();
    made.setContentSize(WIDTH, HEIGHT);
    return made;
}
// A picker made on a holder of its own, which the cell holds.
function picker(kind) {
    var holder = new cc.Node();
    fitted(kind.create(holder, {x: 0, y: 0}));
    return holder;
}

// Each kind: how it is made, and whether it shows a touch pressing it
// (isHighlighted). The widgets say when they click, the controls when a
// touch ends inside, the table view when it touches its cell.
var kinds = [
    {name: "ccui.Button", widget: function () {
        var made = ccui.Button.create("white.png");
        made.setScale9Enabled(true);
        return sized(made);
    }},
    {name: "ccui.CheckBox", widget: function () {
        return sized(ccui.CheckBox.create("white.png", "white.png", "white.png", "white.png", "white.png"));
    }},
    {name: "ccui.Slider", widget: function () {
        var made = ccui.Slider.create();
        made.loadBarTexture("white.png");
        return sized(made);
    }},
    {name: "ccui.TextField", widget: function () { return sized(ccui.TextField.create("", "Arial", 20)); }},
    {name: "ccui.Layout", widget: page},
    {name: "ccui.ScrollView", widget: function () {
        var made = new ccui.ScrollView();
        made.setContentSize(WIDTH, HEIGHT);
        made.setInnerContainerSize({width: WIDTH, height: HEIGHT});
        return made;
    }},
    {name: "ccui.ListView", widget: function () {
        var made = new ccui.ListView();
        made.setContentSize(WIDTH, HEIGHT);
        made.pushBackCustomItem(page());
        return made;
    }},
    {name: "ccui.PageView", widget: function () {
        var made = new ccui.PageView();
        made.setContentSize(WIDTH, HEIGHT);
        made.addPage(page());
        return made;
    }},
    {name: "ccui.RichText", widget: function () {
        var made = new ccui.RichText();
        made.pushBackElement(ccui.RichElementText.create(1, colour(255, 255, 255), 255, "Rich", "Arial", 16));
        return sized(made);
    }},
    {name: "ccui.EditBox", widget: function () {
        var made = ccui.EditBox.create({width: WIDTH, height: HEIGHT}, ccui.Scale9Sprite.create("white.png"));
        made.setDelegate({editBoxEditingDidEnd: function () { notes.push("editing ended"); }});
        return made;
    }},
    {name: "cc.ControlButton", pressed: true, control: function () {
        var made = cc.ControlButton.create(cc.LabelTTF.create("B", "Arial", 16), ccui.Scale9Sprite.create("white.png"));
        made.setZoomOnTouchDown(false);
        return fitted(made);
    }},
    {name: "cc.ControlSlider", control: function () {
        return fitted(cc.ControlSlider.create("white.png", "white.png", "white.png"));
    }},
    {name: "cc.ControlSwitch", control: function () {
        return fitted(cc.ControlSwitch.create(sprite(), sprite(), sprite(), sprite()));
    }},
    {name: "cc.ControlStepper", control: function () { return fitted(cc.ControlStepper.create(sprite(), sprite())); }},
    {name: "cc.ControlPotentiometer", control: function () {
        return fitted(cc.ControlPotentiometer.create("white.png", "white.png", "white.png"));
    }},
    {name: "cc.ControlHuePicker", control: function () { return picker(cc.ControlHuePicker); }},
    {name: "cc.ControlSaturationBrightnessPicker", control: function () {
        return picker(cc.ControlSaturationBrightnessPicker);
    }},
    {name: "cc.ScrollView", view: function () {
        var made = cc.ScrollView.create({width: WIDTH, height: HEIGHT});
        made.getContainer().setContentSize(WIDTH, HEIGHT);
        return made;
    }},
    {name: "cc.TableView", view: function () {
        var made = cc.TableView.create({
            numberOfCellsInTableView: function () { return 1; },
            cellSizeForTable: function () { return {width: WIDTH, height: HEIGHT}; },
            tableCellAtIndex: function () { return new cc.TableViewCell(); },
        }, {width: WIDTH, height: HEIGHT});
        made.setDelegate({tableCellTouched: function () { notes.push("cell touched"); }});
        return made;
    }},
];

function made(kind) {
    if (kind.widget) {
        var widget = kind.widget();
        widget.setAnchorPoint(0, 0);
        widget.setPosition(0, 0);
        widget.setTouchEnabled(true);
        widget.addClickEventListener(function () { notes.push("clicked"); });
        return widget;
    }
    if (kind.control) {
        var control = kind.control();
        var events = control.addTargetWithActionForControlEvents ? control : control.getChildren()[0];
        events.addTargetWithActionForControlEvents({}, function () { notes.push("up inside"); }, 32);
        return control;
    }
    return kind.view();
}

function stencil(left, right) {
    var made = cc.DrawNode.create();
    made.drawSolidRect({x: left, y: 0}, {x: right, y: HEIGHT}, colour(255, 255, 255));
    return made;
}
function shownHalfLayout(type) {
    var made = clippingLayout(type);
    made.setContentSize(SHOWN, HEIGHT);
    return made;
}

// Each container, and the node that holds the kind in it.
var containers = [
    {name: "a plain node", make: function () { return new cc.Node(); }},
    {name: "a clipping node", make: function () { return cc.ClippingNode.create(stencil(0, SHOWN)); }},
    {name: "an inverted clipping node", make: function () {
        var made = cc.ClippingNode.create(stencil(SHOWN, WIDTH));
        made.setInverted(true);
        return made;
    }},
    {name: "a cc scroll view", make: function () {
        var made = cc.ScrollView.create({width: SHOWN, height: HEIGHT});
        made.setTouchEnabled(false);
        made.getContainer().setContentSize(SHOWN, HEIGHT);
        return made;
    }, holder: function (made) { return made.getContainer(); }},
    {name: "a stencil layout", make: function () { return shownHalfLayout(0); }},
    {name: "a scissor layout", make: function () { return shownHalfLayout(1); }},
    {name: "a hidden node", make: function () {
        var made = new cc.Node();
        made.setVisible(false);
        return made;
    }},
];

var cells = [];
kinds.forEach(function (kind, row) {
    cells.push([]);
    containers.forEach(function (container, column) {
        var made_ = container.make();
        made_.setPosition(cornerX(column), cornerY(row));
        var holder = container.holder ? container.holder(made_) : made_;
        holder.addChild(cc.LayerColor.create(colour(0, 0, 255), WIDTH, HEIGHT));
        var node = made(kind);
        holder.addChild(node);
        scene.addChild(made_);
        cells[row].push(node);
    });
});

// The cell and the part of it (the shown or the hidden half) at a point.
function placeOf(point) {
    var column = Math.floor((point.x - 10) / 135);
    var row = Math.floor((606 + 32 - point.y) / 32);
    var x = point.x - cornerX(column);
    return {row: row, column: column, where: x < SHOWN ? "shown" : "hidden"};
}
function nameOf(place) { return kinds[place.row].name + " in " + containers[place.column].name; }

// A touch's line, written as the next begins (its own notices and those of
// the kinds its beginning reached in it).
var touches = 0, line = null, notes = [], began, moved;
function writeLine() {
    if (line) log(line + notes.map(function (note) { return ", " + note; }).join(""));
    line = null;
    notes = [];
}
var spy = cc.EventListenerTouchOneByOne.create();
spy.setSwallowTouches(false);
spy.onTouchBegan = function (touch) {
    writeLine();
    began = placeOf(touch.getLocation());
    moved = null;
    backgroundHeard = false;
    return true;
};
spy.onTouchMoved = function (touch) { moved = placeOf(touch.getLocation()); };
spy.onTouchEnded = function (touch) {
    var ended = placeOf(touch.getLocation());
    line = ++touches + ": " + nameOf(began);
    if (moved) {
        var pressed = cells[began.row][began.column].isHighlighted();
        line += ", moved where " + moved.where + ": " + (pressed ? "pressed" : "not pressed");
    } else if (ended.where !== began.where) {
        line += ", from where " + began.where + " to where " + ended.where;
    } else {
        line += ", tap where " + began.where + ": " + (backgroundHeard ? "the background" : "taken");
    }
};
director.getEventDispatcher().addEventListenerWithFixedPriority(spy, -1);

atFrames({440: function () {
    writeLine();
    log("done");
}});

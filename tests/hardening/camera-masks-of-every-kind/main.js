require("../../script-support/check.js");
require("../frames.js");

// Every node kind the registration tables publish, under a second camera of
// flag 2 moved 480 points left (what it draws shows 480 pixels to the
// right): each kind is made three times side by side, with mask 1 (the
// reference), mask 2 and mask 3, and must be drawn exactly by the cameras
// its mask names, as the reference is drawn. Some kinds change after the
// mask was set (a new string, a new stencil or sprite, a layout made at
// the first drawing, default items, cells): what they make then takes their
// mask too. Every kind runs twice: with the mask applied to its children,
// and without, the script then setting it on each node it added as a plain
// child (again without children): what a kind makes or keeps for its own
// drawing takes its mask either way. A GLNode seen by the second camera
// alone reads the frame at the end of that camera's pass and compares the
// cells.
var director = cc.Director.getInstance();
var WIDTH = 960, HEIGHT = 640, SHIFT = 480;
var CELL = 96, ROWS = 6, PER_ROW = 1;
var scene = new cc.Scene();
var batch = new cc.Node();
scene.addChild(batch);
ccs.ArmatureDataManager.getInstance().addArmatureFileInfo("hero.ExportJson");

function colour(r, g, b) { return {r: r, g: g, b: b, a: 255}; }
function square(c) { return cc.LayerColor.create(c || colour(200, 40, 40), 32, 32); }
function tile(x) { return {x: x, y: 0, width: 8, height: 8}; }
function sprite(x) {
    var made = cc.Sprite.create("tiles.png", tile(x || 0));
    made.setScale(4);
    made.setAnchorPoint(0, 0);
    return made;
}
function scaled(node, scale) {
    node.setScale(scale);
    return node;
}
// The nodes that the case being made adds as plain children of its own (not
// handed to a kind to draw): without applyChildren the script sets their
// masks itself.
var plainChildren = [];
function child(node) {
    plainChildren.push(node);
    return node;
}
function withSquare(node) {
    node.addChild(child(square()));
    return node;
}
function stencil(size) {
    var made = new cc.DrawNode();
    made.drawSolidRect({x: 0, y: 0}, {x: size, y: size}, {r: 255, g: 255, b: 255, a: 255});
    return made;
}
function clipping(inverted) {
    var made = cc.ClippingNode.create(stencil(16));
    made.setInverted(inverted);
    made.addChild(child(square()));
    return made;
}
function label(text) { return cc.LabelTTF.create(text, "Arial", 24); }
// A particle system that draws the same in every copy: no variance, no
// motion, every particle alike at the source.
function steady(system) {
    system.setTexture(director.getTextureCache().addImage("tiles.png"));
    system.setTotalParticles(8);
    system.setDuration(-1);
    system.setEmitterMode(0);
    system.setGravity({x: 0, y: 0});
    system.setSpeed(0);
    system.setSpeedVar(0);
    system.setTangentialAccel(0);
    system.setTangentialAccelVar(0);
    system.setRadialAccel(0);
    system.setRadialAccelVar(0);
    system.setAngle(0);
    system.setAngleVar(0);
    system.setPosVar({x: 0, y: 0});
    system.setLife(100);
    system.setLifeVar(0);
    system.setStartSize(24);
    system.setStartSizeVar(0);
    system.setEndSize(-1);
    system.setEndSizeVar(0);
    system.setStartSpin(0);
    system.setStartSpinVar(0);
    system.setEndSpin(0);
    system.setEndSpinVar(0);
    system.setStartColor({r: 255, g: 255, b: 255, a: 255});
    system.setStartColorVar({r: 0, g: 0, b: 0, a: 0});
    system.setEndColor({r: 255, g: 255, b: 255, a: 255});
    system.setEndColorVar({r: 0, g: 0, b: 0, a: 0});
    system.setEmissionRate(1000);
    system.setPositionType(1);
    system.setPosition(16, 16);
    return system;
}
function layout(kind) {
    var made = new kind();
    made.setBackGroundColorType(1);
    made.setBackGroundColor({r: 40, g: 200, b: 40, a: 255});
    made.setContentSize(32, 32);
    return made;
}
function richText() {
    var made = new ccui.RichText();
    made.pushBackElement(ccui.RichElementText.create(1, {r: 255, g: 255, b: 255, a: 255}, 255, "Rich", "Arial", 20));
    made.pushBackElement(ccui.RichElementCustomNode.create(2, {r: 255, g: 255, b: 255, a: 255}, 255, sprite(0)));
    return made;
}
function armature() {
    var made = ccs.Armature.create("hero");
    made.setScale(0.5);
    made.setPosition(16, 8);
    return made;
}
function skeleton(kind) {
    var made = new kind("parts.json", "parts.atlas", 0.15);
    made.setPosition(16, 4);
    return made;
}

// How to make each kind draw within its cell, and what to change after the
// mask was set. A kind with no row here is made with `new` and a square
// child (it has no drawing of its own this test can give it).
var recipes = {
    "cc.LayerColor": function () { return square(); },
    "cc.LayerGradient": function () {
        var made = cc.LayerGradient.create(colour(200, 0, 0), colour(0, 0, 200));
        made.setContentSize(32, 32);
        return made;
    },
    "cc.LayerMultiplex": function () { return cc.LayerMultiplex.create(square()); },
    "cc.Sprite": function () { return sprite(0); },
    "cc.SpriteBatchNode": function () {
        var made = cc.SpriteBatchNode.create("tiles.png");
        made.addChild(child(cc.Sprite.createWithTexture(made.getTexture(), tile(8))));
        made.getChildren()[0].setAnchorPoint(0, 0);
        return scaled(made, 4);
    },
    "cc.LabelAtlas": function () { return scaled(cc.LabelAtlas._create("0101", "digits.plist"), 8); },
    "cc.LabelBMFont": {
        make: function () { return scaled(cc.LabelBMFont.create("ABAB", "font.fnt"), 8); },
        after: function (made) { made.setString("BABA"); },
    },
    "cc.LabelTTF": {
        make: function () { return label("Hi"); },
        after: function (made) { made.setString("Ho"); },
    },
    "cc.Label": {
        make: function () { return cc.Label.createWithSystemFont("Hi", "Arial", 24); },
        after: function (made) { made.setString("Ho"); },
    },
    "cc.DrawNode": function () { return stencil(24); },
    "cc.ClippingNode": {
        make: function () { return clipping(false); },
        after: function (made) { made.setStencil(stencil(20)); },
    },
    "cc.NodeGrid": function () { return withSquare(cc.NodeGrid.create()); },
    "cc.RenderTexture": {
        make: function () {
            var made = cc.RenderTexture.create(32, 32);
            made.beginWithClear(1, 0, 1, 1);
            made.end();
            made.setPosition(16, 16);
            return made;
        },
        after: function (made) {
            var replaced = cc.Sprite.createWithTexture(made.getSprite().getTexture());
            replaced.setFlippedY(true);
            made.setSprite(replaced);
        },
    },
    "cc.ProgressTimer": {
        make: function () {
            var made = cc.ProgressTimer.create(sprite(0));
            made.setType(1);
            made.setPercentage(100);
            made.setPosition(16, 16);
            return scaled(made, 4);
        },
        after: function (made) { made.setSprite(cc.Sprite.create("tiles.png", tile(8))); },
    },
    "cc.ParallaxNode": function () {
        var made = cc.ParallaxNode.create();
        made.addChild(child(square()), 0, {x: 1, y: 1}, {x: 0, y: 0});
        return made;
    },
    "cc.ParticleBatchNode": function () {
        var made = cc.ParticleBatchNode.create("tiles.png");
        made.addChild(child(steady(new cc.ParticleSystem())));
        return made;
    },
    "cc.Menu": function () {
        var item = child(cc.MenuItemSprite.create(sprite(0), sprite(8)));
        var made = cc.Menu._create(item);
        made.setPosition(0, 0);
        item.setPosition(16, 16);
        return made;
    },
    "cc.MenuItemLabel": {
        make: function () { return cc.MenuItemLabel.create(label("Hi")); },
        after: function (made) { made.setLabel(label("Ho")); },
    },
    "cc.MenuItemAtlasFont": function () {
        return scaled(cc.MenuItemAtlasFont.create("0101", "quarters.png", 1, 1, 48), 8);
    },
    "cc.MenuItemFont": {
        make: function () { return cc.MenuItemFont.create("Hi"); },
        after: function (made) { made.setString("Ho"); },
    },
    "cc.MenuItemSprite": {
        make: function () { return cc.MenuItemSprite.create(sprite(0), sprite(8)); },
        after: function (made) { made.setNormalImage(sprite(8)); },
    },
    "cc.MenuItemImage": {
        make: function () {
            var made = new cc.MenuItemImage();
            made.setNormalImage(sprite(8));
            return made;
        },
        after: function (made) { made.setNormalImage(sprite(0)); },
    },
    "cc.MenuItemToggle": {
        make: function () { return cc.MenuItemToggle._create(cc.MenuItemFont.create("A"), cc.MenuItemFont.create("B")); },
        after: function (made) { made.setSelectedIndex(1); },
    },
    "cc.TMXTiledMap": function () { return scaled(cc.TMXTiledMap.create("map.tmx"), 2); },
    "cc.TMXLayer": function () {
        var map = cc.TMXTiledMap.create("map.tmx");
        var made = map.getLayer("ground");
        map.removeChild(made);
        return scaled(made, 2);
    },
    "cc.TextFieldTTF": {
        make: function () { return cc.TextFieldTTF.create("Hi", "Arial", 24); },
        after: function (made) { made.setString("Ho"); },
    },
    "cc.ProtectedNode": {
        make: function () {
            var made = new cc.ProtectedNode();
            made.addProtectedChild(square());
            return made;
        },
        after: function (made) { made.addProtectedChild(square(colour(40, 40, 200)), 1); },
    },
    "ccui.Layout": function () { return layout(ccui.Layout); },
    "ccui.HBox": function () { return layout(ccui.HBox); },
    "ccui.VBox": function () { return layout(ccui.VBox); },
    "ccui.RelativeBox": function () { return layout(ccui.RelativeBox); },
    "ccui.Button": {
        make: function () {
            var made = ccui.Button.create("tiles.png");
            made.setTitleText("B");
            return made;
        },
        after: function (made) { made.setTitleText("Bt"); },
    },
    "ccui.CheckBox": function () {
        var made = ccui.CheckBox.create("tiles.png", "tiles.png", "tiles.png", "tiles.png", "tiles.png");
        made.setSelected(true);
        return made;
    },
    "ccui.ImageView": {
        make: function () { return ccui.ImageView.create("tiles.png"); },
        after: function (made) { made.loadTexture("tiles.png"); },
    },
    "ccui.Text": {
        make: function () { return ccui.Text.create("Hi", "Arial", 24); },
        after: function (made) { made.setString("Ho"); },
    },
    "ccui.TextAtlas": {
        make: function () { return scaled(ccui.TextAtlas.create("0101", "quarters.png", 1, 1, "0"), 8); },
        after: function (made) { made.setString("1010"); },
    },
    "ccui.TextBMFont": {
        make: function () { return scaled(ccui.TextBMFont.create("ABAB", "font.fnt"), 8); },
        after: function (made) { made.setString("BABA"); },
    },
    "ccui.TextField": {
        make: function () { return ccui.TextField.create("Hi", "Arial", 24); },
        after: function (made) { made.setString("Ho"); },
    },
    "ccui.LoadingBar": function () { return ccui.LoadingBar.create("tiles.png", 100); },
    "ccui.Slider": function () {
        var made = ccui.Slider.create();
        made.loadBarTexture("tiles.png");
        made.loadProgressBarTexture("tiles.png");
        made.setPercent(50);
        return made;
    },
    "ccui.ScrollView": function () {
        var made = new ccui.ScrollView();
        made.setContentSize(32, 32);
        made.setInnerContainerSize({width: 32, height: 32});
        made.addChild(child(square()));
        return made;
    },
    "ccui.ListView": function () {
        var made = new ccui.ListView();
        made.setContentSize(32, 32);
        made.pushBackCustomItem(child(layout(ccui.Layout)));
        return made;
    },
    "ccui.PageView": function () {
        var made = new ccui.PageView();
        made.setContentSize(32, 32);
        made.addPage(child(layout(ccui.Layout)));
        return made;
    },
    "ccui.RichText": richText,
    "ccui.Scale9Sprite": function () {
        var made = ccui.Scale9Sprite.create("tiles.png");
        made.setContentSize(32, 32);
        return made;
    },
    "ccui.EditBox": {
        make: function () { return ccui.EditBox.create({width: 40, height: 32}, ccui.Scale9Sprite.create("tiles.png")); },
        after: function (made) { made.setString("Ho"); },
    },
    "ccui.UICCTextField": function () { return ccui.UICCTextField.create("Hi", "Arial", 24); },
    "cc.ControlButton": {
        make: function () { return cc.ControlButton.create(label("Hi"), ccui.Scale9Sprite.create("tiles.png")); },
        after: function (made) { made.setTitleForState("Ho", 1); },
    },
    "cc.ControlPotentiometer": function () { return cc.ControlPotentiometer.create("tiles.png", "tiles.png", "tiles.png"); },
    "cc.ControlSlider": function () { return cc.ControlSlider.create("tiles.png", "tiles.png", "tiles.png"); },
    "cc.ControlStepper": function () { return scaled(cc.ControlStepper.create(sprite(0), sprite(8)), 0.5); },
    "cc.ControlSwitch": function () { return cc.ControlSwitch.create(sprite(0), sprite(8), sprite(0), sprite(8)); },
    "cc.ScrollView": function () { return cc.ScrollView.create({width: 32, height: 32}, square()); },
    // The cells come from the data source; a reload after the mask makes them again.
    "cc.TableView": {
        make: function () {
            var source = {
                numberOfCellsInTableView: function () { return 1; },
                cellSizeForTable: function () { return {width: 32, height: 32}; },
                tableCellAtIndex: function (table) {
                    var cell = new cc.TableViewCell();
                    cell.addChild(square(colour(40, 200, 200)));
                    return cell;
                },
            };
            var made = cc.TableView.create(source, {width: 32, height: 32});
            made.keptSource = source;
            return made;
        },
        after: function (made) { made.reloadData(); },
    },
    "ccs.Armature": armature,
    "ccs.Skin": function () { return scaled(ccs.Skin.create("tiles.png"), 2); },
    "ccs.BatchNode": function () {
        var made = ccs.BatchNode.create();
        made.addChild(child(armature()));
        return made;
    },
    "sp.Skeleton": function () { return skeleton(sp.Skeleton); },
    "sp.SkeletonAnimation": function () { return skeleton(sp.SkeletonAnimation); },
};

// Cases beyond the table's rows: the same kinds made otherwise.
var extraCases = [
    {name: "inverted cc.ClippingNode", make: function () { return clipping(true); },
     after: function (made) { made.setStencil(stencil(20)); }},
    {name: "stencil-clipping ccui.Layout", make: function () {
        var made = layout(ccui.Layout);
        made.setClippingEnabled(true);
        made.setClippingType(0);
        made.addChild(child(square()));
        return made;
    }},
    {name: "ccui.ListView default items made after the mask", make: function () {
        var made = new ccui.ListView();
        made.setContentSize(32, 32);
        made.setItemModel(layout(ccui.Layout));
        return made;
    }, after: function (made) { made.pushBackDefaultItem(); }},
    {name: "ccui.RichText laid out again", make: richText, after: function (made) {
        made.pushBackElement(ccui.RichElementText.create(3, {r: 255, g: 255, b: 255, a: 255}, 255, "!", "Arial", 20));
        made.formatText();
    }},
];

// Kinds that are no node under a scene's cameras: scenes (transitions too)
// are drawn by their own cameras as the director runs them, cameras and
// lights draw nothing.
function leftOut(make) {
    return make === cc.Scene || make.prototype instanceof cc.Scene || make === cc.Camera ||
        make.prototype instanceof cc.Camera || (cc.BaseLight && (make === cc.BaseLight || make.prototype instanceof cc.BaseLight));
}

function nodeKinds() {
    var seen = [];
    var found = [];
    ["cc", "ccui", "ccs", "sp"].forEach(function (space) {
        var holder = this[space];
        Object.getOwnPropertyNames(holder).sort().forEach(function (name) {
            var value = Object.getOwnPropertyDescriptor(holder, name).value;
            if (typeof value !== "function" || !value.prototype || seen.indexOf(value) >= 0) return;
            if (value !== cc.Node && !(value.prototype instanceof cc.Node)) return;
            seen.push(value);
            if (!leftOut(value)) found.push({name: space + "." + name, make: value});
        });
    }, this);
    return found;
}

function caseOf(kind) {
    var recipe = recipes[kind.name];
    if (!recipe) return {name: kind.name, bare: true, make: function () { return withSquare(new kind.make()); }};
    if (typeof recipe === "function") return {name: kind.name, make: recipe};
    return {name: kind.name, make: recipe.make, after: recipe.after};
}

var cases = nodeKinds().map(caseOf).concat(extraCases);
var perBatch = ROWS * PER_ROW;

// The cell of a case's copy (0 the reference, 1 mask 2, 2 mask 3), lower left.
function cellOf(slot, copy) {
    var column = slot % PER_ROW, row = Math.floor(slot / PER_ROW);
    return {x: (column * 3 + copy) * CELL + 16, y: row * CELL};
}

// Sets the mask as the mode says: on the kind with its children, or on the
// kind and then on each of the case's plain children, without theirs.
function setMask(made, mask, applyChildren, children) {
    made.setCameraMask(mask, applyChildren);
    if (applyChildren) return;
    children.forEach(function (node) { node.setCameraMask(mask, false); });
}

function placeBatch(first, applyChildren) {
    batch.removeAllChildren();
    cases.slice(first, first + perBatch).forEach(function (row, slot) {
        [1, 2, 3].forEach(function (mask, copy) {
            var made;
            plainChildren = [];
            try {
                made = row.make();
            } catch (e) {
                log("FAIL " + row.name + " could not be made: " + e);
                return;
            }
            var holder = new cc.Node();
            var at = cellOf(slot, copy);
            holder.setPosition(at.x + 40, at.y + 36);
            holder.addChild(made);
            batch.addChild(holder);
            setMask(made, mask, applyChildren, plainChildren);
            if (row.after) row.after(made);
        });
    });
}

// ---- reading the frame ----
var BACKGROUND_LIMIT = 24;

var STEP = 4;
var GL_RGBA = 0x1908, GL_UNSIGNED_BYTE = 0x1401;
var pixel = new Uint8Array(4);

// The cell's pixels at every STEP-th point, r, g, b, a after one another.
function region(x, y) {
    var values = [];
    for (var row = 0; row < CELL; row += STEP) {
        for (var column = 0; column < CELL; column += STEP) {
            gl.readPixels(x + column, y + row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            values.push(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
    }
    return values;
}
function drawnPixels(values) {
    var count = 0;
    for (var i = 0; i < values.length; i += 4) {
        if (values[i] > BACKGROUND_LIMIT || values[i + 1] > BACKGROUND_LIMIT || values[i + 2] > BACKGROUND_LIMIT) count++;
    }
    return count;
}
function differingPixels(a, b) {
    var count = 0;
    for (var i = 0; i < a.length; i += 4) {
        if (Math.abs(a[i] - b[i]) > BACKGROUND_LIMIT || Math.abs(a[i + 1] - b[i + 1]) > BACKGROUND_LIMIT ||
            Math.abs(a[i + 2] - b[i + 2]) > BACKGROUND_LIMIT) count++;
    }
    return count;
}

// What each camera shows of each copy, against the reference.
function checkBatch(first, applyChildren) {
    cases.slice(first, first + perBatch).forEach(function (row, slot) {
        var shown = [0, 1, 2].map(function (copy) {
            var at = cellOf(slot, copy);
            return {first: region(at.x, at.y), second: region(at.x + SHIFT, at.y)};
        });
        var reference = shown[0].first;
        var problems = [];
        // A kind made bare may draw nothing here; what it draws follows its mask.
        if (drawnPixels(reference) === 0 && !row.bare) problems.push("the reference draws nothing");
        if (drawnPixels(shown[0].second) > 0) problems.push("mask 1 drawn by the second camera");
        if (drawnPixels(shown[1].first) > 0) problems.push("mask 2 drawn by the default camera");
        if (differingPixels(shown[1].second, reference) > 0) problems.push("mask 2 not drawn as the reference by the second camera");
        if (differingPixels(shown[2].first, reference) > 0) problems.push("mask 3 not drawn as the reference by the default camera");
        if (differingPixels(shown[2].second, reference) > 0) problems.push("mask 3 not drawn as the reference by the second camera");
        check(row.name + (applyChildren ? "" : " without applyChildren") + " drawn by the cameras of its mask",
              problems.join("; "), "");
    });
}

var reader = new cc.GLNode();
reader.draw = function () {
    if (!this.armed) return;
    this.armed = false;
    checkBatch(this.first, this.applyChildren);
};
reader.setGlobalZOrder(1e6);
reader.setCameraMask(2);
scene.addChild(reader);

var second = cc.Camera.createOrthographic(WIDTH, HEIGHT, -1024, 1024);
second.setCameraFlag(2);
second.setDepth(1);
second.setPosition(-SHIFT, 0);
scene.addChild(second);
director.runWithScene(scene);

// A batch is placed, drawn for two frames (particles emit, rich texts lay
// out), read in the third and replaced in the fourth; every batch with the
// mask applied to the children, then every batch without.
var steps = {};
var batches = Math.ceil(cases.length / perBatch);
[true, false].forEach(function (applyChildren, pass) {
    for (var b = 0; b < batches; b++) {
        (function (first, frame) {
            steps[frame] = function () { placeBatch(first, applyChildren); };
            steps[frame + 3] = function () {
                reader.first = first;
                reader.applyChildren = applyChildren;
                reader.armed = true;
            };
        })(b * perBatch, 2 + 4 * (b + pass * batches));
    }
});
steps[2 + 8 * batches + 1] = function () {
    log("kinds drawn: " + cases.length);
    summary("camera masks of every kind");
};
atFrames(steps);

require("../../script-support/check.js");

// A sprite under every kind of node that might draw it in a batch: sprite
// batch nodes and tile-map layers (as a child, below one of their sprites,
// a layer's own tile sprite), labels of every making (a system font, a
// TrueType file, a bitmap font, a character map, a text field; a sprite
// below one of their sprites, a label's own letter sprite), the older label
// kinds (cc.LabelTTF, cc.LabelBMFont, cc.LabelAtlas), the armatures' batch
// node, a plain node and a sprite. Its batch node, its atlas index and where
// its holder's getDescendants lists it say whether a batch draws it (and
// the holder's atlasIndexForChild places a new child by what it draws); the
// captured frame shows which does (pixels.txt). Each sprite is red, of
// global z 2, and a blue layer of global z 1 covers its right half: a
// sprite drawn on its own shows red there, one drawn inside its batch (at
// the batch's global z, 0) shows under the blue. Its left half shows red
// either way. A tap where both are (input.txt) goes first to the one that
// shows there.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var SCALE = 6; // the 8-pixel pictures show 48 pixels wide

function red() { return cc.Sprite.create("red.png"); }

// The cell's centre: eight cells a row, from the top left.
function centre(i) { return { x: 60 + (i % 8) * 120, y: 500 - Math.floor(i / 8) * 160 }; }

// The kind's node placed with its own space's origin on the cell's centre.
function placed(node, at) {
    node.setAnchorPoint(0, 0);
    node.setPosition(at.x, at.y);
    scene.addChild(node);
    return node;
}

// The sprite given, centred on its holder's origin and scaled.
function probe(sprite) {
    sprite.setAnchorPoint(0.5, 0.5);
    sprite.setPosition(0, 0);
    sprite.setScale(SCALE);
    return sprite;
}

// A red sprite under `holder`, or under a sprite of it (put aside, to the
// left of the cell, the probe moved back onto the centre).
function under(holder, nested, sprite) {
    var made = probe(sprite || red());
    if (!nested) {
        holder.addChild(made);
        return made;
    }
    var between = sprite ? cc.Sprite.createWithTexture(sprite.getTexture()) : red();
    between.setPosition(-40, 0);
    holder.addChild(between);
    between.addChild(made);
    made.setPosition(44, 4); // the between sprite's space starts at its bottom left corner
    return made;
}

function map(at) {
    var tiles = placed(cc.TMXTiledMap.create("map.tmx"), at);
    return tiles.getLayer("ground");
}

function ttf() {
    return { fontFilePath: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fontSize: 20, outlineSize: 0,
             glyphs: 0, customGlyphs: "", distanceFieldEnable: false };
}

// Each case makes its nodes on the cell and answers the sprite, the node
// whose drawing might batch it (its getDescendants is read where it has
// one) and, when that node draws it in its batch, the index it draws it at.
var cases = [
    { name: "a sprite batch node's child", batched: 0, make: function (at) {
        var batch = placed(cc.SpriteBatchNode.create("red.png"), at);
        return { sprite: under(batch, false), holder: batch };
    } },
    { name: "a sprite below a sprite batch node's sprite", batched: 1, make: function (at) {
        var batch = placed(cc.SpriteBatchNode.create("red.png"), at);
        return { sprite: under(batch, true), holder: batch };
    } },
    { name: "a tile-map layer's child", batched: 0, make: function (at) {
        var layer = map(at);
        return { sprite: under(layer, false, cc.Sprite.createWithTexture(layer.getTexture())), holder: layer };
    } },
    { name: "a tile-map layer's tile sprite", batched: 0, make: function (at) {
        var layer = map(at);
        return { sprite: probe(layer.getTileAt({ x: 0, y: 0 })), holder: layer };
    } },
    { name: "a sprite below a tile-map layer's sprite", batched: 1, make: function (at) {
        var layer = map(at);
        return { sprite: under(layer, true, cc.Sprite.createWithTexture(layer.getTexture())), holder: layer };
    } },
    { name: "a system-font label's child", make: function (at) {
        var label = placed(cc.Label.createWithSystemFont("", "Arial", 20), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a TrueType label's child", make: function (at) {
        var label = placed(cc.Label.createWithTTF(ttf(), ""), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a bitmap-font label's child", make: function (at) {
        var label = placed(cc.Label.createWithBMFont("font.fnt", ""), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a character-map label's child", make: function (at) {
        var label = placed(cc.Label.createWithCharMap("chars.plist"), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a text field's child", make: function (at) {
        var field = placed(cc.TextFieldTTF.create("", "Arial", 20), at);
        return { sprite: under(field, false), holder: field };
    } },
    { name: "a sprite below a system-font label's sprite", make: function (at) {
        var label = placed(cc.Label.createWithSystemFont("", "Arial", 20), at);
        return { sprite: under(label, true), holder: label };
    } },
    { name: "a bitmap-font label's letter sprite", make: function (at) {
        var label = placed(cc.Label.createWithBMFont("font.fnt", "A"), at);
        return { sprite: probe(label.getLetter(0)), holder: label };
    } },
    { name: "a cc.LabelTTF's child", make: function (at) {
        var label = placed(cc.LabelTTF.create("", "Arial", 20), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a cc.LabelBMFont's child", make: function (at) {
        var label = placed(cc.LabelBMFont.create("", "font.fnt"), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a cc.LabelAtlas's child", make: function (at) {
        var label = placed(cc.LabelAtlas._create("", "chars.plist"), at);
        return { sprite: under(label, false), holder: label };
    } },
    { name: "a ccs.BatchNode's child", make: function (at) {
        var node = placed(ccs.BatchNode.create(), at);
        return { sprite: under(node, false), holder: node };
    } },
    { name: "a plain node's child", make: function (at) {
        var node = placed(new cc.Node(), at);
        return { sprite: under(node, false), holder: node };
    } },
    { name: "a sprite's child", make: function (at) {
        var holder = red();
        holder.setPosition(at.x - 40, at.y);
        scene.addChild(holder);
        var sprite = probe(red());
        holder.addChild(sprite);
        sprite.setPosition(44, 4);
        return { sprite: sprite, holder: holder };
    } }
];

// The node claims the touches inside the box; the first to hear a tap must
// be the one that shows there.
var taps = 0;
function claims(node, row, what, left, bottom, width, height) {
    var listener = cc.EventListenerTouchOneByOne.create();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = function (touch) {
        var at = touch.getLocation();
        if (at.x < left || at.y < bottom || at.x >= left + width || at.y >= bottom + height) return false;
        check(row.name + ": the tap goes to what shows", what, row.batched !== undefined ? "the cover" : "the sprite");
        if (++taps === cases.length) summary("sprites under every batch kind");
        return true;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

cases.forEach(function (row, i) {
    var at = centre(i);
    var made = row.make(at);
    var sprite = made.sprite;
    sprite.setGlobalZOrder(2);
    var cover = cc.LayerColor.create({ r: 0, g: 0, b: 255, a: 255 }, 30, 60);
    cover.setPosition(at.x, at.y - 30);
    cover.setGlobalZOrder(1);
    scene.addChild(cover);
    claims(sprite, row, "the sprite", at.x - 24, at.y - 24, 48, 48);
    claims(cover, row, "the cover", at.x, at.y - 30, 30, 60);
    var batched = row.batched !== undefined;
    check(row.name + ": its batch node", sprite.getBatchNode() === (batched ? made.holder : null), true);
    check(row.name + ": its atlas index", sprite.getAtlasIndex(), batched ? row.batched : -1);
    if (typeof made.holder.getDescendants === "function") {
        check(row.name + ": where its holder lists it", made.holder.getDescendants().indexOf(sprite),
              batched ? row.batched : -1);
        // Before every sprite the holder draws, or at the start of none.
        check(row.name + ": where a new child below z 0 would go", made.holder.atlasIndexForChild(red(), -1), 0);
    }
    log(row.name + (batched ? ": drawn in its batch" : ": drawn on its own"));
});

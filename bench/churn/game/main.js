// The mixed churn benchmark's game. Seeded trees of every node kind (sprites
// and nested sprites in batches, particle batches, clipping nodes, render
// textures, labels, menus and toggles, multiplex layers, node grids, ccui
// layouts, scroll, list and page views, cc.ScrollView and cc.TableView) are
// built, changed and dropped, each node with a fair chance of touch, custom
// and keyboard listeners, timers, an update, actions and its own onEnter and
// onExit; and every one of those callbacks (timers, updates, enter and exit,
// listeners, action callbacks, ccui events, table view data sources and
// delegates) makes a random change of its own: drops a tree, grows a branch,
// cuts a node, moves a node to another tree, runs or stops actions, schedules
// or ends timers, adds or removes listeners, sends an event. A tree lives a
// random number of frames; at most TREES live at once. A running action
// keeps its node, so the script lets go of nothing with actions that it has
// not cleaned up: actions start as a node enters the stage, and what it
// drops it removes with a cleanup (a node moved to another tree is removed
// without one, and added again, or cleaned up when that tree went
// meanwhile). A schedule keeps its node too: timers and updates start as a
// node first enters the stage.
// churn-config.js (written by the benchmark) sets SEED, TREES, DEPTH,
// REPORT_EVERY, COLLECT_EVERY (0: the script never asks for a collection) and
// KINDS (the names of the kinds to build, all when empty: a few name the
// kinds whose mix keeps something). Touches and keys come from the
// benchmark's input file.
require("churn-config.js");

var WIDTH = 960, HEIGHT = 640;
var IMAGE = "churn.png";
var director = cc.Director.getInstance();
var dispatcher = director.getEventDispatcher();

// Mulberry32: the same run for the same seed.
var state = SEED >>> 0;
function random() {
    state = (state + 0x6D2B79F5) >>> 0;
    var t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
function below(n) { return Math.floor(random() * n); }
function chance(p) { return random() < p; }
function pick(list) { return list[below(list.length)]; }
function place(node) { node.setPosition(below(WIDTH), below(HEIGHT)); return node; }
function colour() { return {r: below(256), g: below(256), b: below(256), a: 255}; }

var frames = 0;
var trees = [];     // {root, until}
var changes = {};   // the changes made, by the callback that made them

// ---- the kinds: each makes a node of its kind, holding `depth` more levels ----

function sprite() { return cc.Sprite.create(IMAGE); }

function nestedSprites(depth) {
    var made = sprite();
    for (var i = below(3); i > 0; --i) made.addChild(depth > 0 ? nestedSprites(depth - 1) : sprite());
    return made;
}

function batchedSprite(batch, depth) {
    var made = cc.Sprite.createWithTexture(batch.getTexture());
    made.setPosition(below(64), below(64));
    if (depth > 0 && chance(0.5)) made.addChild(batchedSprite(batch, depth - 1));
    return made;
}

function particles(texture) {
    var made = cc.ParticleFire.createWithTotalParticles(4 + below(12));
    made.setTexture(texture);
    made.setDuration(chance(0.5) ? -1 : 0.2 + random());
    made.setAutoRemoveOnFinish(chance(0.5));
    return made;
}

// Runs `then` (with the node as this) after the node's onEnter, its own
// or its class's, each time it enters the stage: unless a callback of its
// children's entries dropped it from the stage meanwhile, with the cleanup
// done (actions started after it would keep it).
function onEntering(node, then) {
    var enter = node.onEnter;
    node.onEnter = function () {
        enter.call(this);
        if (this.isRunning()) then.call(this);
    };
}

function stencil() {
    var made = cc.DrawNode.create();
    made.drawSolidRect({x: 0, y: 0}, {x: 20 + below(80), y: 20 + below(80)}, colour());
    return made;
}

function sized(widget) {
    widget.setContentSize({width: 40 + below(120), height: 40 + below(120)});
    return widget;
}

function uiEvent() { return function () { if (chance(0.5)) change("ui event"); }; }

function scrollDelegate() {
    return {scrollViewDidScroll: function () { if (chance(0.2)) change("scroll delegate"); }};
}

var kinds = {
    sprites: nestedSprites,
    spriteBatch: function (depth) {
        var batch = cc.SpriteBatchNode.create(IMAGE);
        for (var i = 1 + below(4); i > 0; --i) batch.addChild(batchedSprite(batch, depth));
        return batch;
    },
    particleBatch: function () {
        var batch = cc.ParticleBatchNode.create(IMAGE);
        for (var i = 1 + below(2); i > 0; --i) batch.addChild(particles(batch.getTexture()));
        return batch;
    },
    clipping: function (depth) {
        var made = cc.ClippingNode.create(stencil());
        made.setInverted(chance(0.3));
        made.addChild(subtree(depth - 1));
        return made;
    },
    renderTexture: function (depth) {
        var made = cc.RenderTexture.create(16 + below(48), 16 + below(48));
        var inside = subtree(depth - 1);
        made.beginWithClear(0, 0, 0, 1);
        inside.visit();
        made.end();
        made.addChild(inside);
        return made;
    },
    label: function () {
        var made = cc.Label.createWithSystemFont("churn " + below(1000), "Arial", 10 + below(20));
        if (chance(0.3)) made.enableOutline(colour(), 1);
        return made;
    },
    menu: function () {
        var items = [];
        for (var i = 1 + below(3); i > 0; --i) {
            items.push(cc.MenuItemLabel.create(cc.Label.createWithSystemFont("item", "Arial", 14),
                                               function () { change("menu item"); }));
        }
        var made = cc.Menu._create.apply(cc.Menu, items);
        made.alignItemsVertically();
        return made;
    },
    toggle: function () {
        var toggle = cc.MenuItemToggle._create(cc.MenuItemFont.create("on"), cc.MenuItemFont.create("off"));
        toggle.setCallback(function () { change("toggle"); });
        toggle.setSelectedIndex(below(2));
        return cc.Menu._create(toggle);
    },
    multiplex: function (depth) {
        var layers = [];
        for (var i = 1 + below(3); i > 0; --i) {
            var layer = cc.Layer.create();
            layer.addChild(subtree(depth - 1));
            layers.push(layer);
        }
        var made = cc.LayerMultiplex.create.apply(cc.LayerMultiplex, layers);
        made.switchTo(below(layers.length));
        return made;
    },
    nodeGrid: function (depth) {
        var made = cc.NodeGrid.create();
        made.addChild(subtree(depth - 1));
        if (chance(0.5)) made.setTarget(subtree(0));
        var flip = chance(0.5);
        onEntering(made, function () {
            this.runAction(flip ? cc.FlipX3D.create(0.2 + random())
                                : cc.Twirl.create(0.5, {width: 4, height: 4}, {x: 20, y: 20}, 1, 2));
        });
        return made;
    },
    layout: function (depth) {
        var made = sized(new ccui.Layout());
        made.setClippingEnabled(chance(0.5));
        made.setClippingType(below(2));
        made.setTouchEnabled(true);
        made.addTouchEventListener(uiEvent());
        made.addChild(subtree(depth - 1));
        var button = ccui.Button.create(IMAGE);
        button.setTitleText("b");
        button.addClickEventListener(uiEvent());
        made.addChild(button);
        return made;
    },
    uiScroll: function (depth) {
        var made = sized(new ccui.ScrollView());
        made.setDirection(1 + below(3));
        made.setInnerContainerSize({width: 300, height: 300});
        made.addEventListener(uiEvent());
        for (var i = 1 + below(3); i > 0; --i) made.addChild(place(subtree(depth - 1)));
        if (chance(0.5)) made.scrollToPercentVertical(below(100), 0.5, true);
        return made;
    },
    listView: function (depth) {
        var made = sized(new ccui.ListView());
        made.setDirection(1 + below(2));
        made.addEventListener(uiEvent());
        var model = sized(new ccui.Layout());
        model.addChild(ccui.Text.create("row", "Arial", 12));
        made.setItemModel(model);
        for (var i = below(4); i > 0; --i) made.pushBackDefaultItem();
        for (var j = 1 + below(3); j > 0; --j) {
            var item = sized(new ccui.Layout());
            item.setTouchEnabled(true);
            item.addChild(subtree(depth - 1));
            made.pushBackCustomItem(item);
        }
        if (chance(0.5)) made.scrollToBottom(0.4, true);
        return made;
    },
    pageView: function (depth) {
        var made = sized(new ccui.PageView());
        made.addEventListener(uiEvent());
        for (var i = 1 + below(3); i > 0; --i) {
            var page = sized(new ccui.Layout());
            page.addChild(subtree(depth - 1));
            made.addPage(page);
        }
        made.scrollToPage(below(3));
        return made;
    },
    ccScroll: function (depth) {
        var container = cc.Layer.create();
        container.setContentSize({width: 300, height: 300});
        container.addChild(place(subtree(depth - 1)));
        var made = cc.ScrollView.create({width: 60 + below(100), height: 60 + below(100)}, container);
        made.setDelegate(scrollDelegate());
        if (chance(0.5)) made.setContentOffsetInDuration({x: -below(200), y: -below(200)}, 0.3);
        return made;
    },
    tableView: function (depth) {
        var rows = 5 + below(30);
        var source = {
            numberOfCellsInTableView: function () { return rows; },
            tableCellSizeForIndex: function () { return {width: 80, height: 20}; },
            tableCellAtIndex: function (table) {
                if (chance(0.05)) change("table cell");
                var cell = table.dequeueCell();
                if (cell) return cell;
                cell = new cc.TableViewCell();
                cell.addChild(subtree(depth > 1 ? 1 : 0));
                return cell;
            },
        };
        var made = cc.TableView.create(source, {width: 80, height: 60 + below(60)});
        made.setDelegate({
            tableCellWillRecycle: function () { if (chance(0.1)) change("table recycle"); },
            tableCellTouched: function () { change("table touch"); },
        });
        made.setContentOffsetInDuration({x: 0, y: made.minContainerOffset().y + below(200)}, 0.5);
        return made;
    },
};

var kindNames = (KINDS && KINDS.length) ? KINDS : Object.keys(kinds);

// A node of a random kind holding `depth` more levels (a plain sprite at
// the bottom), each node of it given callbacks by chance.
function subtree(depth) {
    var made = depth > 0 ? kinds[pick(kindNames)](depth) : sprite();
    equip(made);
    return made;
}

// ---- what a node may carry: every callback makes a change by chance ----

function listen(node) {
    var touch = cc.EventListenerTouchOneByOne.create();
    touch.setSwallowTouches(chance(0.2));
    touch.onTouchBegan = function () { if (chance(0.3)) change("touch began"); return chance(0.5); };
    touch.onTouchMoved = function () { if (chance(0.1)) change("touch moved"); };
    touch.onTouchEnded = function () { if (chance(0.3)) change("touch ended"); };
    dispatcher.addEventListenerWithSceneGraphPriority(touch, node);
}

function listenCustom(node) {
    var custom = cc.EventListenerCustom.create("churn", function () { if (chance(0.05)) change("custom"); });
    dispatcher.addEventListenerWithSceneGraphPriority(custom, node);
}

function listenKeys(node) {
    var keys = cc.EventListenerKeyboard.create();
    keys._onKeyPressed = function () { if (chance(0.3)) change("key pressed"); };
    keys._onKeyReleased = function () { if (chance(0.3)) change("key released"); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, node);
}

function timers(node) {
    var tick = function () { if (chance(0.1)) change("timer"); };
    node.schedule(tick, below(3) * 0.05);
    node.scheduleOnce(function () { change("once"); }, random());
    if (chance(0.3)) node.unschedule(tick);
}

function update(node) {
    node.update = function () { if (chance(0.01)) change("update"); };
    node.scheduleUpdate();
}

function actions(node) {
    var call = cc.CallFunc.create(function () { if (chance(0.5)) change("action"); });
    var moves = cc.Sequence.create(cc.MoveBy.create(random(), {x: below(20), y: below(20)}), call);
    node.runAction(chance(0.5) ? cc.RepeatForever.create(moves) : moves);
    if (chance(0.3)) node.runAction(cc.RotateBy.create(random(), 90));
}

// The node's own onEnter (and onExit): its actions start as it enters the
// stage, and it may make a change as it enters and leaves. A running action
// keeps its node, so a node that is never shown (a cell the table does not
// take, a grid's target) runs none.
function lifecycle(node, moving, changing) {
    onEntering(node, function () {
        if (moving) actions(this);
        if (changing && chance(0.1)) change("enter");
    });
    if (!changing) return;
    var exit = node.onExit;
    node.onExit = function () {
        exit.call(this);
        if (chance(0.1)) change("exit");
    };
}

var equipment = [[0.2, listen], [0.15, listenCustom], [0.05, listenKeys]];
var scheduling = [[0.2, timers], [0.1, update]];

// A schedule keeps its node until it is unscheduled, and only a cleanup
// unschedules what the script drops: so a node's timers and update start as
// it first enters the stage, as its actions do, and a node never shown (a
// cell its table did not take, a layer a multiplex never showed, a grid's
// target) keeps none.
function equip(node) {
    equipment.forEach(function (row) { if (chance(row[0])) row[1](node); });
    var schedules = scheduling.filter(function (row) { return chance(row[0]); });
    if (schedules.length) {
        var scheduled = false;
        onEntering(node, function () {
            if (scheduled) return;
            scheduled = true;
            var self = this;
            schedules.forEach(function (row) { row[1](self); });
        });
    }
    var moving = chance(0.3), changing = chance(0.1);
    if (moving || changing) lifecycle(node, moving, changing);
}

// ---- the trees and the changes ----

function plant() {
    var root = place(subtree(DEPTH));
    trees.push({root: root, until: frames + 10 + below(240)});
    scene.addChild(root, below(5));
}

function fell(index) {
    var tree = trees[index];
    trees.splice(index, 1);
    tree.root.removeFromParent();
}

// A node somewhere in a live tree: its root or a descendant, by a random walk.
function someNode() {
    if (!trees.length) return null;
    var node = pick(trees).root;
    for (var steps = below(4); steps > 0; --steps) {
        var children = node.getChildren();
        if (!children.length) break;
        node = pick(children);
    }
    return node;
}

function isRoot(node) {
    return trees.some(function (tree) { return tree.root === node; });
}

function isBatch(node) { return node instanceof cc.SpriteBatchNode || node instanceof cc.ParticleBatchNode; }

// What a node takes as a new child: a batch its own kind of child (a batch
// that a label keeps for its letters may have no texture yet).
function branchFor(node) {
    if (node instanceof cc.SpriteBatchNode) return batchedSprite(node, 1);
    if (node instanceof cc.ParticleBatchNode) return particles(node.getTexture());
    return subtree(1);
}

var alterations = [
    function () { if (trees.length) fell(below(trees.length)); },
    function () { if (trees.length < TREES) plant(); },
    function (node) { if (!isBatch(node) || node.getTexture()) node.addChild(branchFor(node)); },
    function (node) { if (!isRoot(node)) node.removeFromParent(); },
    function (node) { if (!isRoot(node)) node.removeAllChildren(); },
    function (node) {
        var target = someNode();
        if (isRoot(node) || !target || target === node || isBatch(target)) return;
        for (var up = target; up; up = up.getParent()) if (up === node) return;
        // The node leaves without a cleanup, and the callbacks of its exit
        // may drop the target's tree meanwhile: a node that does not land
        // on the stage is cleaned up, or its actions would keep it.
        target.retain();
        node.removeFromParent(false);
        if (target.isRunning()) target.addChild(node);
        if (!node.isRunning()) node.cleanup();
        target.release();
    },
    function (node) { actions(node); },
    function (node) { node.stopAllActions(); },
    function (node) { timers(node); },
    function (node) { node.unscheduleAllCallbacks(); },
    function (node) { (chance(0.5) ? cc.Node.prototype.pause : cc.Node.prototype.resume).call(node); },
    function (node) { listen(node); listenCustom(node); },
    function (node) { dispatcher.removeListeners(node); },
    function () { dispatcher.dispatchEvent(new cc.EventCustom("churn")); },
    function (node) { node.setLocalZOrder(below(10) - 5); node.setVisible(chance(0.9)); },
];

var depthOfChange = 0;
// One random change (`why` names the callback, for a reader of the trace).
function change(why) {
    if (depthOfChange > 2) return;  // changes made from inside changes stop here
    ++depthOfChange;
    changes[why] = (changes[why] || 0) + 1;
    var node = someNode();
    var alter = pick(alterations);
    // The node is held while it changes: a callback inside the change may
    // drop its tree.
    if (node) node.retain();
    try {
        if (node || alter.length === 0) alter(node);
    } finally {
        if (node) node.release();
        --depthOfChange;
    }
}

// ---- the frame ----

// "churn: <frames> frames, <trees> trees, changes made from <callback> <count>, ...".
function report() {
    var made = Object.keys(changes).sort().map(function (why) { return why + " " + changes[why]; });
    log("churn: " + frames + " frames, " + trees.length + " trees, changes made from " + made.join(", "));
}

function frame() {
    for (var i = trees.length - 1; i >= 0; --i) {
        if (trees[i] && trees[i].until <= frames) fell(i);
    }
    while (trees.length < TREES && chance(0.5)) plant();
    for (var c = below(4); c > 0; --c) change("frame");
    ++frames;
    if (COLLECT_EVERY && frames % COLLECT_EVERY === 0) __jsc__.garbageCollect();
    if (frames % REPORT_EVERY === 0) report();
}

var scene = cc.Scene.create();
var ticker = new cc.Node();
scene.addChild(ticker);
ticker.schedule(frame, 0);
director.setAnimationInterval(1e-6);
director.runWithScene(scene);

require("../../script-support/check.js");
require("../frames.js");

// A node that a holder lets go of, put back into that holder (or shown by
// it again) by the scripts that hear it leave. What the holder keeps beside
// its children follows its children whatever the scripts did: a parallax
// node moves the children it lists and no other node, a toggle or a
// multiplex shows exactly one node it holds (none when it holds none), and
// a call refused because the scripts took its index away says so, naming
// itself. No sanitizer report, a normal exit.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// The first `times` exits of `node` run `change`, after the engine's own exit.
function onExits(node, times, change) {
    var own = Object.getPrototypeOf(node).onExit;
    var left = times;
    node.onExit = function () {
        own.call(this);
        if (left-- > 0) change.call(this);
    };
}

function same(list, want) {
    return list.length === want.length && list.every(function (node, i) { return node === want[i]; });
}

// ---- a parallax node's children ----

var ratio = {x: 0.5, y: 0.5};
var offset = {x: 1, y: 1};

// The removal of the child, and what its exit does: put it back at once
// (it is removed all the same, and freed with the frame), or also keep it
// and put it under the scene at (100, 100) once the removal is over.
var removals = [
    {name: "removeChild", remove: function (p, c) { p.removeChild(c, true); }},
    {name: "removeAllChildren", remove: function (p) { p.removeAllChildren(); }},
];
var afterwards = [
    {name: "freed", kept: false},
    {name: "kept under the scene", kept: true},
];

var parallaxCases = [];
removals.forEach(function (removal) {
    afterwards.forEach(function (after) {
        parallaxCases.push({name: "a parallax child put back during its " + removal.name + ", " + after.name,
                            removal: removal, kept: after.kept});
    });
});

function makeParallax(row) {
    var p = cc.ParallaxNode.create();
    scene.addChild(p);
    var c = new cc.Sprite();
    p.addChild(c, 0, ratio, offset);
    var other = new cc.Sprite();
    p.addChild(other, 0, ratio, offset);
    onExits(c, 1, function () {
        this.removeFromParent();
        p.addChild(this, 0, ratio, offset);
    });
    row.p = p;
    row.c = c;
}

function removeFromParallax(row) {
    if (row.kept) row.c.retain();
    row.removal.remove(row.p, row.c);
    if (row.kept) {
        check(row.name + ": removed all the same", row.c.getParent(), null);
        scene.addChild(row.c);
        row.c.release();
        row.c.setPosition(100, 100);
    }
    row.p.setPosition(40, 40);
}

function checkParallax(row) {
    if (row.kept) {
        check(row.name + ": the parallax node no longer moves it",
              row.c.getPositionX() + "," + row.c.getPositionY(), "100,100");
    }
    check(row.name + ": the parallax node lists what it listed", row.p.getChildrenCount(),
          row.removal.name === "removeChild" ? 1 : 0);
}

// ---- a toggle's sub-items and a multiplex's layers ----

function items(names) {
    return names.map(function (name) { return cc.MenuItemFont.create(name); });
}

function layers(count) {
    var made = [];
    for (var i = 0; i < count; i++) made.push(new cc.Layer());
    return made;
}

// Each kind of holder: make(root, nodes) puts one holding `nodes` under
// `root`; setAll replaces what it holds; select and step are its selecting
// calls (the step moves to the next node, 1 here); held answers what it
// holds.
var kinds = [
    {name: "a toggle", nodes: function (n) { return items(["a", "b", "c"].slice(0, n)); },
     make: function (root, nodes) {
         var toggle = cc.MenuItemToggle._create.apply(cc.MenuItemToggle, nodes);
         root.addChild(cc.Menu._create(toggle));
         return toggle;
     },
     setAll: function (t, nodes) { t.setSubItems(nodes); },
     select: function (t, i) { t.setSelectedIndex(i); },
     step: function (t) { t.activate(); },
     shown: function (t) { return t.getSelectedItem(); }},
    {name: "a multiplex", nodes: layers,
     make: function (root, nodes) {
         var multiplex = cc.LayerMultiplex.create.apply(cc.LayerMultiplex, nodes);
         root.addChild(multiplex);
         return multiplex;
     },
     setAll: function (m, nodes) { m.initWithArray(nodes); },
     select: function (m, i) { m.switchTo(i); },
     step: function (m) { m.switchToAndReleaseMe(1); },
     shown: null},
];

// The call made on a holder of [a, b] showing a, and what a's exits do to
// the holder: give it [a] again (a shown again), in each of its first two
// exits; or take every node away.
var calls = [
    {name: "everything replaced by nothing", run: function (k, h, fresh) { k.setAll(h, []); }, want: []},
    {name: "everything replaced by x", run: function (k, h, fresh) { k.setAll(h, [fresh]); }, want: ["x"]},
    {name: "node 1 selected", run: function (k, h) { k.select(h, 1); }},
    {name: "a step", run: function (k, h) { k.step(h); }},
];
var exits = [
    {name: "a's exits show it again", times: 2, change: function (k, h, a) { k.setAll(h, [a]); }, left: ["a"]},
    {name: "a's exit empties the holder", times: 1, change: function (k, h) { k.setAll(h, []); }, left: []},
];

// The holder shows exactly one of the nodes it holds, running, or none when
// it holds none; the nodes it let go of do not run.
function checkShows(name, kind, holder, nodes, want) {
    var children = holder.getChildren();
    if (want.length === 0) {
        check(name + ": it shows nothing", children.length, 0);
    } else {
        check(name + ": it shows one node", children.length, 1);
        check(name + ": the node shown is the one it holds", children[0], nodes[want[0]]);
        check(name + ": that node runs", children[0] && children[0].isRunning(), true);
    }
    if (kind.shown) check(name + ": the node selected", kind.shown(holder), want.length ? nodes[want[0]] : null);
    ["a", "b", "x"].forEach(function (key) {
        if (want.indexOf(key) < 0) check(name + ": " + key + " does not run", nodes[key].isRunning(), false);
    });
}

var holderCases = [];
kinds.forEach(function (kind) {
    calls.forEach(function (call) {
        exits.forEach(function (exit) {
            holderCases.push({name: kind.name + ", " + call.name + ", " + exit.name, kind: kind, call: call, exit: exit});
        });
    });
});

function makeHolder(row, root) {
    var kind = row.kind;
    var made = kind.nodes(3);
    var nodes = {a: made[0], b: made[1], x: made[2]};
    made.forEach(function (node) { node.retain(); }); // checked once let go of
    var holder = kind.make(root, [nodes.a, nodes.b]);
    onExits(nodes.a, row.exit.times, function () { row.exit.change(kind, holder, nodes.a); });
    return function () {
        row.call.run(kind, holder, nodes.x);
        // The holder is left with what the call gave it when it replaced
        // everything; otherwise with what a's exits left.
        checkShows(row.name, kind, holder, nodes, row.call.want || row.exit.left);
        made.forEach(function (node) { node.release(); });
    };
}

var cases = parallaxCases.map(function (row) {
    return {name: row.name, make: function () {
        makeParallax(row);
        return function () { removeFromParallax(row); };
    }};
}).concat(holderCases.map(function (row) {
    return {name: row.name, make: function (root) { return makeHolder(row, root); }};
}));

attackInTurn(scene, cases);
var steps = {};
// Each parallax node has drawn at least two frames since its removal.
steps[3 * cases.length + 4] = function () {
    parallaxCases.forEach(checkParallax);
    summary("holders put back");
    director.end();
};
atFrames(steps);

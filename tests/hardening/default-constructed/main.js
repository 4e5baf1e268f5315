// Every class of the engine's namespaces made with `new` and nothing else
// (initialising it is left to the script, which here never does): a node is
// added to the running scene and drawn for a few frames (an action runs, a
// component or a listener sits on a node of the scene), and every getter is
// asked without arguments before and after. Script errors are expected; the
// process must live.
//
// One small job runs at a time from a per-frame callback, each taken from the
// list before it runs, so a native that stops the script without an error
// (a refusing constructor) ends only its own job: the next frame goes on with
// the next one. A progress line per class shows where a crash happened.
require("../../script-support/check.js");

var director = cc.Director.getInstance();
director.setAnimationInterval(0.001);
var scene = new cc.Scene();
director.runWithScene(scene);

// Bones made by `new` alone, handed to armatures that draw and play
// through the whole sweep.
var bare = new ccs.Armature();
scene.addChild(bare);
bare.addBone(new ccs.Bone(), "");
check("an armature takes no bone that was never initialised", Object.keys(bare.getBoneDic()).length, 0);
var playing = ccs.Armature.create();
scene.addChild(playing);
var top = ccs.Bone.create("top");
playing.addBone(top, "");
top.addChildBone(new ccs.Bone());
playing.addChild(new ccs.Bone());
check("a bone that was never initialised shows nothing", playing.getBoneAtPoint(0, 0), null);

var namespaces = ["cc", "ccui", "ccs", "sp", "jsb"];
var FRAME = "frame";
var framesDrawn = 3;

// Functions that are classes: their prototype carries methods of its own.
function isClass(value) {
    if (typeof value !== "function" || !value.prototype) return false;
    return Object.getOwnPropertyNames(value.prototype).some(function (name) {
        var property = Object.getOwnPropertyDescriptor(value.prototype, name);
        return name !== "constructor" && typeof property.value === "function";
    });
}

function collectClasses() {
    var seen = [];
    var found = [];
    namespaces.forEach(function (space) {
        var holder = this[space];
        if (!holder) return;
        Object.getOwnPropertyNames(holder).sort().forEach(function (name) {
            var property = Object.getOwnPropertyDescriptor(holder, name);
            var value = property.value;
            if (!isClass(value) || seen.indexOf(value) >= 0) return;
            seen.push(value);
            found.push({name: space + "." + name, make: value});
        });
    }, this);
    return found;
}

// Names of the functions on the prototype chain that ask without changing.
function gettersOf(make) {
    var names = [];
    for (var proto = make.prototype; proto && proto !== Object.prototype; proto = Object.getPrototypeOf(proto)) {
        Object.getOwnPropertyNames(proto).forEach(function (name) {
            var property = Object.getOwnPropertyDescriptor(proto, name);
            if (!/^(get|is)/.test(name) || typeof property.value !== "function") return;
            if (names.indexOf(name) < 0) names.push(name);
        });
    }
    return names.sort();
}

var classes = collectClasses();
check("the sweep finds the engine's classes", classes.length > 200, true);
var placedObjects = 0;
var work = [];
var current = null;
var running = null;

function attempt(call) {
    try {
        call();
    } catch (e) {
        // Script errors are what an object without its data may answer.
    }
}

// Where an object of each kind goes to be used: a node into the scene, an
// action to run on a node of the scene, a component onto one, a listener
// to hear for one.
var placements = [
    {kind: cc.Node, place: function (object) { scene.addChild(object); return object; }},
    {kind: cc.Action, place: function (object) { return holding(function (node) { node.runAction(object); }); }},
    {kind: cc.Component, place: function (object) { return holding(function (node) { node.addComponent(object); }); }},
    {kind: cc.EventListener, place: function (object) {
        return holding(function (node) {
            director.getEventDispatcher().addEventListenerWithSceneGraphPriority(object, node);
        });
    }},
];

function holding(use) {
    var node = new cc.Node();
    scene.addChild(node);
    use(node);
    return node;
}

function placementOf(make) {
    return placements.filter(function (placement) {
        return make === placement.kind || make.prototype instanceof placement.kind;
    })[0];
}

function job(label, call) {
    work.push({label: label, call: call});
}

// Made, asked, put to use for a few frames, asked again, taken away.
function plan(entry) {
    var placement = placementOf(entry.make);
    var placed = null;
    job("new " + entry.name, function () {
        log(entry.name);
        current = null;
        placed = null;
        attempt(function () { current = new entry.make(); });
    });
    var ask = function () {
        gettersOf(entry.make).forEach(function (name) {
            job(entry.name + "." + name, function () {
                if (current) attempt(function () { current[name](); });
            });
        });
    };
    ask();
    if (placement) {
        job("placing " + entry.name, function () {
            if (current) attempt(function () { placed = placement.place(current); });
            if (placed) placedObjects++;
        });
        for (var i = 0; i < framesDrawn; i++) work.push(FRAME);
        ask();
        job("removing " + entry.name, function () {
            if (placed) attempt(function () { placed.removeFromParent(); });
        });
    }
    work.push(FRAME);
}

function finish() {
    check("most objects were put to use", placedObjects > 150, true);
    check("the armatures are still in the scene", bare.getParent() === scene && playing.getParent() === scene, true);
    summary("default-constructed");
    log("the sweep is over");
    director.getScheduler().unscheduleAllForTarget(sweeper);
    director.end();
}

var sweeper = {};
director.getScheduler().scheduleCallbackForTarget(sweeper, function () {
    if (running) log("  " + running + " stopped the script without an error");
    running = null;
    if (work.length === 0 && classes.length > 0) plan(classes.shift());
    if (work.length === 0) {
        finish();
        return;
    }
    for (var next = work.shift(); next !== FRAME && next !== undefined; next = work.shift()) {
        running = next.label;
        next.call();
        running = null;
    }
}, 0, 4294967294, 0, false);

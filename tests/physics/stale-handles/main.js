// Levels made every frame and dropped at once, known afterwards only by the
// handles of their space, static body, bodies, shapes and joint (and the
// arbiters their handle-mode handler was given), while the host collects in
// slices of a small budget (this test's SCRIPT_COLLECTION_SLICE_WORK): the
// script runs between the slice that finds a level dead and the slice that
// finalizes it, which many dead spare bodies push a few slices further.
// Every frame, every kept handle is called through with each call of its
// kind that reaches what the level's objects keep (handler functions,
// post-step calls, user data), and dropped once a call refuses it. No call
// through a handle of a dead level may reach what the level kept: an
// object-mode call-out of a dead level would be given a new object for its
// space rather than the level's own Space object, and the data objects
// that call-outs and user data reads give, kept now and then, must stay
// whole (a dead level's data, once finalized, is soon another object's
// memory).
require("../../script-support/check.js");

var zero = {x: 0, y: 0};
var levelsPerFrame = 2;
var cellCount = 16;
var spareBodies = 60;

var kept = [];
var seen = [];
var seenLimit = 400;
var made = 0;
var refused = 0;
var callouts = 0;
var broken = 0;
var strangers = 0;

function levelData(serial) {
    var cells = [];
    for (var i = 0; i < cellCount; i++) cells.push(serial + i);
    return {tag: "level data", serial: serial, cells: cells};
}

function intact(data) {
    return data !== null && typeof data === "object" && data.tag === "level data" &&
        data.cells.length === cellCount && data.cells[cellCount - 1] === data.serial + cellCount - 1;
}

// What a call out of a level or a read of its user data gave: checked now,
// and now and then kept to be checked at every frame. Kept at every call,
// a level's data would stay alive from its first step on; kept now and
// then, the data of most levels dies with them, so that a call through a
// dead level that reached its data would keep dead memory here.
function reached(data) {
    callouts++;
    if (!intact(data)) broken++;
    if ((frames + data.serial) % 13 !== 0) return;
    seen.push(data);
    if (seen.length > seenLimit) seen.shift();
}

// An arbiter is named only inside its call-out: the first one is kept, to
// be refused later.
function handleCallout(data, spares) {
    var keptOne = false;
    return function (arbiter) {
        reached(data);
        spares.length; // the spares live as long as the handler, with the level
        if (!keptOne) kept.push({kind: "arbiter", handle: arbiter});
        keptOne = true;
        return true;
    };
}

// An object-mode call-out is given its space's object: the level's own
// Space object, which carries the level's number. It leaves a post-step
// call on the space.
function objectCallout(data) {
    function postStep() { reached(data); }
    return function (arbiter, space) {
        reached(data);
        if (space.level !== data.serial) strangers++;
        space.addPostStepCallback(postStep);
        return true;
    };
}

// A level: a static floor; a ball of type 2 under an object-mode handler,
// bouncing every 90 frames or so (a call-out that hands out the level's
// Space object makes the level reachable again, until the next collection);
// two boxes of type 4 at rest under a handle-mode handler (called at every
// step), joined; user data on the static body and the ball; stepped once.
function makeLevel() {
    var data = levelData(made++);
    var space = new cp.Space();
    space.level = data.serial;
    space.setGravity({x: 0, y: -100});
    var ground = space.getStaticBody();
    ground.setUserData(data);
    var floor = space.addStaticShape(new cp.SegmentShape(ground, {x: -50, y: 0}, {x: 50, y: 0}, 0));
    floor.setCollisionType(1);
    floor.setElasticity(1);
    var balls = [30].map(function (y) {
        var ball = space.addBody(new cp.Body(1, 1));
        ball.setPos({x: 0, y: y});
        ball.setUserData(data);
        var shape = space.addShape(new cp.CircleShape(ball, 1, zero));
        shape.setCollisionType(2);
        shape.setElasticity(1);
        return shape;
    });
    var ball = balls[0].getBody();
    var ballShape = balls[0];
    var boxes = [4, 8].map(function (x) {
        var box = space.addBody(new cp.Body(1, 1));
        box.setPos({x: x, y: 0.9});
        space.addShape(new cp.CircleShape(box, 1, zero)).setCollisionType(4);
        return box;
    });
    var joint = space.addConstraint(new cp.PinJoint(boxes[0], boxes[1], zero, zero));
    var callout = objectCallout(data);
    space.addCollisionHandler(1, 2, callout, null, null, callout);
    // Spare bodies that go with the level: the collector finalizes a dead
    // level's objects among many others, over several slices.
    var spares = [];
    for (var i = 0; i < spareBodies; i++) spares.push(new cp.Body(1, 1));
    var byHandle = handleCallout(data, spares);
    cp.spaceAddCollisionHandler(space.getHandle(), 1, 4, byHandle, byHandle, byHandle, byHandle);
    space.step(1 / 60);
    kept.push({kind: "space", handle: space.getHandle()});
    kept.push({kind: "body", handle: ground.getHandle()});
    kept.push({kind: "body", handle: ball.getHandle()});
    kept.push({kind: "shape", handle: ballShape.getHandle()});
    kept.push({kind: "constraint", handle: joint.getHandle()});
}

function noop() { return true; }

// The calls of each kind that reach what a level keeps, or would free or
// change it; each is made in turn until one refuses the handle.
var calls = {
    space: [
        function (h) { cp.spaceStep(h, 1 / 60); },
        function (h) { cp.spaceAddCollisionHandler(h, 5, 6, noop, noop, noop, noop); },
        function (h) { cp.spaceRemoveCollisionHandler(h, 5, 6); },
        function (h) { cp.bodyGetUserData(cp.spaceGetStaticBody(h)); },
    ],
    body: [
        function (h) { var data = cp.bodyGetUserData(h); if (data) reached(data); },
        function (h) { cp.bodySetUserData(h, cp.bodyGetUserData(h)); },
        function (h) { cp.bodyActivate(h); },
    ],
    shape: [
        function (h) { cp.bodyGetUserData(cp.shapeGetBody(h)); },
        function (h) { cp.shapeSetFriction(h, 0.5); },
    ],
    constraint: [
        function (h) { cp.bodyGetUserData(cp.constraintGetA(h)); },
        function (h) { cp.constraintGetImpulse(h); },
    ],
    arbiter: [
        function (h) { cp.arbiterGetBodies(h); },
        function (h) { cp.arbiterGetShapes(h); },
    ],
};

// True while every call accepts the handle.
function callThrough(entry) {
    var list = calls[entry.kind];
    for (var i = 0; i < list.length; i++) {
        try {
            list[i](entry.handle);
        } catch (e) {
            refused++;
            return false;
        }
    }
    return true;
}

var frames = 0;
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var lastFrame = 240;
scene.schedule(function () {
    for (var i = 0; i < levelsPerFrame; i++) makeLevel();
    // The list is walked by index: the calls may push arbiters onto it.
    var still = [];
    for (var k = 0; k < kept.length; k++) {
        if (callThrough(kept[k])) still.push(kept[k]);
    }
    kept = still;
    for (var s = 0; s < seen.length; s++) {
        if (!intact(seen[s])) broken++;
    }
    log("frame " + frames); if (++frames !== lastFrame) return;
    log("stale handles: " + made + " levels, " + refused + " handles refused, " + callouts + " call-outs");
    check("dropped levels refused", refused > made, true);
    check("what the call-outs and user data reads gave stayed whole", broken, 0);
    check("object-mode call-outs given their level's own space", strangers, 0);
    summary("stale handles");
});

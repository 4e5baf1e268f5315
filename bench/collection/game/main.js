// The game of the collection benchmark: it holds a live heap of one kind and,
// unless MAKE_GARBAGE is false (the reference run), makes about 500 KB of
// the same kind every frame (ten physics spaces: 3.3 MiB) and drops it,
// never asking for a collection.
// Plain objects are dropped half a second later (younger ones the nursery
// collects without a slice); the others, which never live in the nursery,
// the next frame.
// collection-config.js (written by the benchmark) sets KIND, LIVE_MB (or
// LIVE_COUNT, the number of live things), MAKE_GARBAGE and HTTP_PORT. The
// sizes are estimates of what each thing holds, script object and native
// together: a plain object of four numbers 64 bytes, a sprite 2 KiB, an
// action 512 bytes, a request with its answer the answer (256 KiB), a
// stepped physics space with its members 340 KiB, a physics body (in no
// space) 512 bytes.
require("collection-config.js");

var MiB = 1024 * 1024;
var url = "http://127.0.0.1:" + HTTP_PORT + "/answer";
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

// Sprites live as the children of a node that is not drawn, actions as
// its actions, which its action manager holds without running them.
var holder = new cc.Node();
holder.setVisible(false);
scene.addChild(holder);

function plainObject(i) { return {a: i, b: i * 2, c: i & 255, d: -i}; }

function request() {
    var xhr = new XMLHttpRequest();
    xhr.open("GET", url);
    xhr.onreadystatechange = function () {
        if (xhr.readyState === 4) xhr.answerLength = xhr.responseText.length;
    };
    xhr.send();
    return xhr;
}

function space() {
    var s = new cp.Space();
    s.setGravity({x: 0, y: -100});
    s.addStaticShape(new cp.SegmentShape(s.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));
    for (var i = 0; i < 4; i++) {
        var body = s.addBody(new cp.Body(1, 1));
        body.setPos({x: i * 3, y: 0.9});
        s.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
    }
    s.step(1 / 60);
    return s;
}

function body(i) {
    var b = new cp.Body(1, 1);
    b.setPos({x: i & 255, y: 1});
    return b;
}

// Each kind: the size of one thing, how to make one that lives and one that
// is dropped at once.
var kinds = {
    plain: {bytes: 64, live: plainObject, garbage: plainObject, keptFrames: 30},
    sprites: {
        bytes: 2048,
        live: function () { var s = new cc.Sprite(); holder.addChild(s); return s; },
        garbage: function () { return new cc.Sprite(); },
    },
    actions: {
        bytes: 512,
        live: function (i) {
            var action = holder.runAction(cc.MoveBy.create(1, {x: i & 7, y: 1}));
            if (i === 0) director.getActionManager().pauseTarget(holder);
            return action;
        },
        garbage: function (i) { return cc.MoveBy.create(1, {x: i & 7, y: 1}); },
    },
    requests: {bytes: 256 * 1024, live: request, garbage: request},
    spaces: {bytes: 340 * 1024, live: space, garbage: space, perFrame: 10},
    bodies: {bytes: 512, live: body, garbage: body},
};

// The live heap grows by 4 MiB a frame, as a game's grows; the garbage
// starts once it is whole.
var kind = kinds[KIND];
var live = [];
var liveCount = typeof LIVE_COUNT === "number" ? LIVE_COUNT : Math.ceil(LIVE_MB * MiB / kind.bytes);
var buildPerFrame = Math.max(1, Math.floor(4 * MiB / kind.bytes));
var perFrame = kind.perFrame || Math.max(1, Math.round(500 * 1024 / kind.bytes));

function build() {
    for (var i = 0; i < buildPerFrame && live.length < liveCount; i++) live.push(kind.live(live.length));
    if (live.length === liveCount) {
        log("collection game: " + KIND + ", " + live.length + " live, " + (MAKE_GARBAGE ? perFrame : 0) +
            " dropped a frame");
    }
}

var frames = 0;
var young = [];
scene.schedule(function () {
    frames++;
    if (live.length < liveCount) return build();
    if (!MAKE_GARBAGE) return;
    var made = [];
    for (var i = 0; i < perFrame; i++) made.push(kind.garbage(i + frames));
    young.push(made);
    if (young.length > (kind.keptFrames || 1)) young.shift();
});

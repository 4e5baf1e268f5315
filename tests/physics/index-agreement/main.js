require("../../script-support/check.js");

// Shapes that their index has not caught up with, and bodies sent to NaN or
// Infinity, on the default index and on spatial hashes of several cell
// sizes: every kind of query and every collision answers as on the default
// index.
var ALL = 4294967295;
var cellSizes = [0.5, 5, 1e6];

// A space with a static ground and what the case adds; shapes are known by
// the order they were added in, and the pairs that begin are noted.
function world(cellSize) {
    var space = new cp.Space();
    if (cellSize) space.useSpatialHash(cellSize, 1000);
    space.setGravity({x: 0, y: -100});
    var w = {space: space, ground: space.getStaticBody(), ids: {}, count: 0, begun: {}};
    w.add = function (shape, isStatic) {
        if (isStatic) space.addStaticShape(shape); else space.addShape(shape);
        w.ids[shape.getHandle()] = w.count++;
        return shape;
    };
    w.ball = function (x, y, r) {
        var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, r, {x: 0, y: 0})));
        body.setPos({x: x, y: y});
        return w.add(new cp.CircleShape(body, r, {x: 0, y: 0}));
    };
    w.idOf = function (shape) { return w.ids[shape.getHandle()]; };
    w.pairOf = function (arbiter) { return arbiter.getShapes().map(w.idOf).sort().join("-"); };
    w.add(new cp.SegmentShape(w.ground, {x: -100, y: 0}, {x: 100, y: 0}, 1), true);
    return w;
}

// Every kind of query at a place, as text.
function answersAt(w, p) {
    var space = w.space;
    function found(run) {
        var list = [];
        run(function (shape) { list.push(w.idOf(shape)); });
        return list.sort().join(",");
    }
    function first(shape) { return shape ? w.idOf(shape) : "none"; }
    var near = {x: p.x, y: p.y + 4};
    var segment = [{x: p.x - 10, y: p.y + 1}, {x: p.x + 10, y: p.y + 1}];
    var box = {l: p.x - 6, b: p.y - 2, r: p.x + 6, t: p.y + 2};
    var nearest = space.nearestPointQueryNearest(near, 3, ALL, 0);
    var hit = space.segmentQueryFirst(segment[0], segment[1], ALL, 0);
    return ["point " + found(function (f) { space.pointQuery(p, ALL, 0, f); }),
            "point first " + first(space.pointQueryFirst(p, ALL, 0)),
            "nearest " + found(function (f) { space.nearestPointQuery(near, 3, ALL, 0, f); }),
            "nearest first " + first(nearest && nearest.shape),
            "segment " + found(function (f) { space.segmentQuery(segment[0], segment[1], ALL, 0, f); }),
            "segment first " + first(hit && hit.shape),
            "box " + found(function (f) { space.bbQuery(box, ALL, 0, f); })].join("; ");
}

// A static segment at (-35, 30) moved to (35, 30) without a reindex, a ball
// touching its new place from above, one step.
var moves = {
    "moved with update": function (segment) { segment.update({x: 70, y: 0}, {x: 1, y: 0}); },
    "given another box": function (segment) {
        segment.bb_l += 70;
        segment.bb_r += 70;
    }
};

function afterMove(cellSize, move) {
    var w = world(cellSize);
    moves[move](w.add(new cp.SegmentShape(w.ground, {x: -40, y: 30}, {x: -30, y: 30}, 1), true));
    w.ball(35, 33.4, 2.5);
    w.space.addCollisionHandler(0, 0, function (arbiter) { w.begun[w.pairOf(arbiter)] = true; }, null, null, null);
    w.space.step(1 / 60);
    return "begun " + Object.keys(w.begun).sort() + " | old place: " + answersAt(w, {x: -35, y: 30}) +
        " | new place: " + answersAt(w, {x: 35, y: 30});
}

// On the default index, the segment moved away collides with nothing and is
// found at neither place; the ball is found at the new one.
check("a static segment moved with update: the default index's answer", afterMove(0, "moved with update"),
      "begun  | old place: point ; point first none; nearest ; nearest first none; segment ; segment first none; " +
      "box  | new place: point ; point first none; nearest 2; nearest first 2; segment 2; segment first 2; box 2");

Object.keys(moves).forEach(function (move) {
    var reference = afterMove(0, move);
    cellSizes.forEach(function (cellSize) {
        check("a static segment " + move + ", cells of " + cellSize + ": as on the default index",
              afterMove(cellSize, move), reference);
    });
});

// Three balls resting on the ground; the first two are sent away, from a
// call-out of their pair with the ground or between steps, and the space
// steps a second. The third answers as it would alone.
var senders = ["between steps", "begin", "preSolve", "postSolve", "separate", "post-step"];

function scattered(cellSize, value, sender) {
    var w = world(cellSize);
    var balls = [w.ball(-20, 6, 5), w.ball(0, 6, 5), w.ball(20, 6, 5)];
    var toSend = [balls[0].getBody(), balls[1].getBody()];
    var armed = false, sent = [];
    function send(body) { body.setPos({x: value, y: value}); }
    function phase(name) {
        return function (arbiter) {
            if (name === "begin" && armed) w.begun[w.pairOf(arbiter)] = true;
            var body = arbiter.getShapes().filter(function (shape) { return w.idOf(shape) !== 0; })[0].getBody();
            if (!armed || toSend.indexOf(body) < 0 || sent.indexOf(body) >= 0) return true;
            if (name === sender) {
                sent.push(body);
                send(body);
            } else if (name === "preSolve" && sender === "post-step") {
                sent.push(body);
                w.space.addPostStepCallback(function () { send(body); });
            }
            return true;
        };
    }
    w.space.addCollisionHandler(0, 0, phase("begin"), phase("preSolve"), phase("postSolve"), phase("separate"));
    for (var i = 0; i < 5; i++) w.space.step(1 / 60);
    toSend.forEach(function (body) {
        if (sender === "between steps") send(body);
        if (sender === "begin" || sender === "separate") body.setPos({x: body.getPos().x, y: 20});
    });
    armed = true;
    for (i = 0; i < 60; i++) w.space.step(1 / 60);
    var third = balls[2].getBody().getPos();
    function inBox(box) {
        var list = [];
        w.space.bbQuery(box, ALL, 0, function (shape) { list.push(w.idOf(shape)); });
        return list.sort().join(",");
    }
    return "third ball at " + Math.round(third.y * 1000) + ": " + answersAt(w, {x: 20, y: 6}) +
        "; over the scene " + inBox({l: -1e9, b: -1e9, r: 1e9, t: 1e9}) +
        "; over the plane " + inBox({l: -Infinity, b: -Infinity, r: Infinity, t: Infinity}) +
        "; begun " + Object.keys(w.begun).sort();
}

[NaN, Infinity].forEach(function (value) {
    senders.forEach(function (sender) {
        var name = "two balls sent to " + value + " " + (sender === "between steps" ? "" : "from ") + sender;
        var reference = scattered(0, value, sender);
        check(name + ": the third ball rests and is found on the default index",
              reference.indexOf("third ball at 5972: point 3; point first 3; nearest 3; nearest first 3; " +
                                "segment 3; segment first 3; box 3; over the scene 0,3; over the plane 0,3;"), 0);
        cellSizes.forEach(function (cellSize) {
            check(name + ", cells of " + cellSize + ": as on the default index",
                  scattered(cellSize, value, sender), reference);
        });
    });
});

summary("physics index agreement");

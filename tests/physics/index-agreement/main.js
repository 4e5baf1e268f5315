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
    var w = {space: space, ground: space.getStaticBody(), ids: {}, count: 0, begun: {}, statics: []};
    w.add = function (shape, isStatic) {
        if (isStatic) {
            space.addStaticShape(shape);
            w.statics.push(shape);
        } else {
            space.addShape(shape);
        }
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

// Every index: default, and hashes of each cell size.
var everyIndex = [0].concat(cellSizes);
function idOrNone(w, shape) { return shape ? w.idOf(shape) : "none"; }

// Shapes in no place: a static segment (id 1) whose box has a side that is
// not finite, a polygon (id 1) on a body sent to NaN or to x = -Infinity.
// No query finds them: the "first" and "nearest" queries give the ground
// (id 0) or nothing.
var noPlaces = {
    "a static segment with bb_l NaN": function (w) {
        w.add(new cp.SegmentShape(w.ground, {x: -5, y: 30}, {x: 5, y: 30}, 1), true).bb_l = NaN;
    },
    "a static segment with bb_t Infinity": function (w) {
        w.add(new cp.SegmentShape(w.ground, {x: -5, y: 30}, {x: 5, y: 30}, 1), true).bb_t = Infinity;
    },
    "a polygon on a body at NaN": function (w) { polygonSentTo(w, {x: NaN, y: NaN}); },
    "a polygon on a body at x = -Infinity": function (w) { polygonSentTo(w, {x: -Infinity, y: 30}); }
};
function polygonSentTo(w, place) {
    var body = w.space.addBody(new cp.Body(1, 10));
    body.setPos({x: 0, y: 30});
    w.add(new cp.PolyShape(body, [-1, -1, -1, 1, 1, 1, 1, -1], {x: 0, y: 0}));
    body.setPos(place);
    w.space.step(1 / 60);
}
function inNoPlace(cellSize, name) {
    var w = world(cellSize);
    noPlaces[name](w);
    var space = w.space;
    var answers = [];
    [[{x: 0, y: 30}, 3], [{x: 0, y: 0}, Infinity], [{x: NaN, y: NaN}, Infinity]].forEach(function (near) {
        var nearest = space.nearestPointQueryNearest(near[0], near[1], ALL, 0);
        answers.push("nearest " + idOrNone(w, nearest && nearest.shape));
    });
    [[{x: -10, y: 30}, {x: 10, y: 30}], [{x: -Infinity, y: 30}, {x: Infinity, y: 30}],
     [{x: 0, y: 100}, {x: 0, y: -100}]].forEach(function (s) {
        var hit = space.segmentQueryFirst(s[0], s[1], ALL, 0);
        answers.push("first " + idOrNone(w, hit && hit.shape));
    });
    return answers.join(", ");
}
Object.keys(noPlaces).forEach(function (name) {
    everyIndex.forEach(function (cellSize) {
        check(name + ", cells of " + cellSize + ": found by no query", inNoPlace(cellSize, name),
              "nearest none, nearest 0, nearest none, first none, first none, first 0");
    });
});

// A static 40 x 40 box (id 1) and a circle (id 2): a sensor inside, or a
// ball resting on top. The static body moves by 1 and is reindexed; the
// pair goes on: a pre-solve each step, no separate, the ball as high as
// when nothing moved.
var reindexWays = {
    "reindexStatic": function (w) { w.space.reindexStatic(); },
    "reindexShape": function (w) { w.statics.forEach(function (shape) { w.space.reindexShape(shape); }); },
    "reindexShapesForBody": function (w) { w.space.reindexShapesForBody(w.ground); },
    "no move": null
};
function afterReindex(cellSize, sensor, way) {
    var w = world(cellSize);
    w.add(new cp.PolyShape(w.ground, [40, 10, 40, 50, 80, 50, 80, 10], {x: 0, y: 0}), true);
    var ball = w.ball(60, sensor ? 45 : 55, 5);
    ball.setSensor(sensor ? 1 : 0);
    var heard = [];
    function phase(name) {
        return function () {
            heard.push(name);
            return true;
        };
    }
    w.space.addCollisionHandler(0, 0, phase("begin"), phase("preSolve"), null, phase("separate"));
    var steps = [];
    function step(count) {
        for (var i = 0; i < count; i++) {
            w.space.step(1 / 60);
            steps.push(heard.join(" "));
            heard = [];
        }
    }
    step(20);
    if (reindexWays[way]) {
        w.ground.setPos({x: 1, y: 0});
        reindexWays[way](w);
    }
    step(20);
    return steps.slice(18).join(", ") + "; at " + Math.round(ball.getBody().getPos().y * 1000);
}
[true, false].forEach(function (sensor) {
    var what = sensor ? "a sensor inside a static box" : "a ball resting on a static box";
    var still = afterReindex(0, sensor, "no move");
    check(what + ", nothing moved: a pre-solve each step", still.indexOf("preSolve, preSolve, preSolve"), 0);
    ["reindexStatic", "reindexShape", "reindexShapesForBody"].forEach(function (way) {
        everyIndex.forEach(function (cellSize) {
            check(what + " moved by 1, " + way + ", cells of " + cellSize + ": the pair goes on",
                  afterReindex(cellSize, sensor, way), still);
        });
    });
});

// A long segment from x = -1e9 to 1e9 that passes 0.05 under a circle or a
// segment shape on a body (id 1) meets nothing; 0.05 above its bottom, it.
var roundShapes = {
    "circle": function (body) { return new cp.CircleShape(body, 1, {x: 0, y: 0}); },
    "segment": function (body) { return new cp.SegmentShape(body, {x: -1, y: 0}, {x: 1, y: 0}, 1); }
};
function longSegments(cellSize, kind) {
    var w = world(cellSize);
    w.space.setGravity({x: 0, y: 0});
    var body = w.space.addBody(new cp.Body(1, 10));
    body.setPos({x: 0, y: 300});
    w.add(roundShapes[kind](body));
    w.space.step(1 / 60);
    return [298.95, 299.05].map(function (y) {
        var found = [];
        w.space.segmentQuery({x: -1e9, y: y}, {x: 1e9, y: y}, ALL, 0, function (shape) { found.push(w.idOf(shape)); });
        var hit = w.space.segmentQueryFirst({x: -1e9, y: y}, {x: 1e9, y: y}, ALL, 0);
        return "at " + y + ": " + found.join(",") + " first " + idOrNone(w, hit && hit.shape);
    }).join("; ");
}
Object.keys(roundShapes).forEach(function (kind) {
    everyIndex.forEach(function (cellSize) {
        check("a long segment passing under a " + kind + ", cells of " + cellSize, longSegments(cellSize, kind),
              "at 298.95:  first none; at 299.05: 1 first 1");
    });
});

// A ball (id 1) moving at 500 to the right, moved 30 to the right with
// update and not reindexed: found only by a box over its old box and where
// it is now.
function movedAhead(cellSize) {
    var w = world(cellSize);
    var ball = w.ball(-35, 30, 2);
    ball.getBody().setVel({x: 500, y: 0});
    w.space.step(1 / 60);
    var at = ball.getBody().getPos();
    ball.update({x: at.x + 30, y: at.y}, {x: 1, y: 0});
    function found(run) {
        var list = [];
        run(function (shape) { list.push(w.idOf(shape)); });
        return list.join(",");
    }
    var now = {x: at.x + 30, y: at.y};
    function inBox(left) {
        return found(function (f) { w.space.bbQuery({l: left, b: now.y - 1, r: now.x + 1, t: now.y + 1}, ALL, 0, f); });
    }
    return ["point " + found(function (f) { w.space.pointQuery(now, ALL, 0, f); }),
            "box " + inBox(now.x - 1), "box over both " + inBox(at.x - 1)].join("; ");
}
everyIndex.forEach(function (cellSize) {
    check("a ball moved ahead of its box with update, cells of " + cellSize, movedAhead(cellSize),
          "point ; box ; box over both 1");
});

// A segment shape of radius 3 from (0, 50) to (10, 50) (id 1), static or on
// a body, and two segments that start beside its round end, within 3 of its
// line: one passes through it, the other ends inside it (and starts on a
// line between cells of 5, running left). Both queries give where each
// segment enters the round end.
function fixed(v) { return "(" + v.x.toFixed(5) + ", " + v.y.toFixed(5) + ")"; }
function capsuleEntries(cellSize, onBody) {
    var w = world(cellSize);
    w.space.setGravity({x: 0, y: 0});
    var body = w.ground;
    if (onBody) {
        body = w.space.addBody(new cp.Body(1, 10));
        body.setPos({x: 0, y: 50});
    }
    var y = onBody ? 0 : 50;
    w.add(new cp.SegmentShape(body, {x: 0, y: y}, {x: 10, y: y}, 3), !onBody);
    w.space.step(1 / 60);
    return [[{x: 52, y: 44.7}, {x: -46, y: 61.5}], [{x: 20, y: 47}, {x: 11.5, y: 51.5}]].map(function (s) {
        var all = [];
        w.space.segmentQuery(s[0], s[1], ALL, 0, function (shape, t, n) {
            all.push(w.idOf(shape) + " at " + t.toFixed(5) + " " + fixed(n));
        });
        var hit = w.space.segmentQueryFirst(s[0], s[1], ALL, 0);
        var first = hit ? w.idOf(hit.shape) + " at " + hit.t.toFixed(5) + " " + fixed(hit.n) + " point " +
            fixed(hit.hitPoint(s[0], s[1])) : "none";
        return "all " + all.join(", ") + "; first " + first;
    }).join(" | ");
}
[false, true].forEach(function (onBody) {
    everyIndex.forEach(function (cellSize) {
        check("a segment shape of radius 3 " + (onBody ? "on a body" : "static") + " entered past its round end, " +
              "cells of " + cellSize, capsuleEntries(cellSize, onBody),
              "all 1 at 0.40177 (0.87548, 0.48325); first 1 at 0.40177 (0.87548, 0.48325) point (12.62645, 51.44975) | " +
              "all 1 at 0.83496 (0.96761, 0.25244); first 1 at 0.83496 (0.96761, 0.25244) point (12.90284, 50.75732)");
    });
});

summary("physics index agreement");

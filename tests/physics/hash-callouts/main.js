require("../../script-support/check.js");

// Queries made while a space calls out (in each collision phase, in a
// post-step callback, in another query's function), on a spatial hash: each
// pair is heard once a step, the space steps on, and every kind of query
// finds what it finds on the default index.
var ALL = 4294967295;

// Three balls on two overlapping static segments; the middle ball is lifted
// away after a few steps, so that its pairs separate.
function scene(cellSize, sensors) {
    var space = new cp.Space();
    if (cellSize) space.useSpatialHash(cellSize, 1000);
    space.setGravity({x: 0, y: -100});
    var ground = space.getStaticBody();
    var shapes = [new cp.SegmentShape(ground, {x: -100, y: 0}, {x: 100, y: 0}, 1),
                  new cp.SegmentShape(ground, {x: -60, y: 0}, {x: 40, y: 0}, 1)];
    shapes.forEach(function (shape) { space.addStaticShape(shape); });
    [-20, 0, 20].forEach(function (x) {
        var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 5, {x: 0, y: 0})));
        body.setPos({x: x, y: 6});
        var ball = space.addShape(new cp.CircleShape(body, 5, {x: 0, y: 0}));
        ball.setSensor(sensors ? 1 : 0);
        shapes.push(ball);
    });
    var ids = {};
    shapes.forEach(function (shape, i) { ids[shape.getHandle()] = i; });
    return {space: space, ids: ids, lifted: shapes[3].getBody()};
}

// Every kind of query, at places clear of the shapes' edges and at NaN.
function answers(w) {
    var space = w.space;
    function idOf(shape) { return w.ids[shape.getHandle()]; }
    function found(run) {
        var list = [];
        run(function (shape) { list.push(idOf(shape)); });
        return list.sort();
    }
    function among(shape, list) {
        return shape === null ? "none" : list.indexOf(idOf(shape)) >= 0 ? "one of them" : "another";
    }
    var text = [];
    [{x: 0, y: 6}, {x: -50, y: 0}, {x: NaN, y: 0}, {x: 0, y: NaN}].forEach(function (p) {
        var inside = found(function (f) { space.pointQuery(p, ALL, 0, f); });
        text.push("point " + inside + " first " + among(space.pointQueryFirst(p, ALL, 0), inside));
    });
    [[{x: 0, y: 30}, 22], [{x: NaN, y: 0}, 5]].forEach(function (near) {
        var list = found(function (f) { space.nearestPointQuery(near[0], near[1], ALL, 0, f); });
        var nearest = space.nearestPointQueryNearest(near[0], near[1], ALL, 0);
        text.push("nearest " + list + " first " + among(nearest && nearest.shape, list));
    });
    [[{x: -100, y: 6}, {x: 100, y: 6}], [{x: NaN, y: 0}, {x: 0, y: 0}], [{x: -1e13, y: 20}, {x: -200, y: 20}]]
        .forEach(function (s) {
            var crossed = found(function (f) { space.segmentQuery(s[0], s[1], ALL, 0, f); });
            var first = space.segmentQueryFirst(s[0], s[1], ALL, 0);
            text.push("segment " + crossed + " first " + among(first && first.shape, crossed));
        });
    [{l: -100, b: -10, r: 100, t: 20}, {l: NaN, b: 0, r: 1, t: 1}].forEach(function (box) {
        text.push("box " + found(function (f) { space.bbQuery(box, ALL, 0, f); }));
    });
    return text.join("; ");
}

var callers = ["begin", "preSolve", "postSolve", "separate", "post-step", "query function"];

// Ten steps, each a line: the call-outs heard, each with its pair, and what
// the queries made by the caller found; and how often a pair was heard in
// one phase of one step, at most.
function run(cellSize, caller, sensors) {
    var w = scene(cellSize, sensors);
    var heard = [], counts = {}, most = 0, lines = [];
    function asked(callout) { heard.push(callout + ": " + answers(w)); }
    function phase(name) {
        return function (arbiter) {
            var ids = arbiter.getShapes().map(function (shape) { return w.ids[shape.getHandle()]; }).sort();
            var callout = name + " " + ids.join("-");
            counts[callout] = (counts[callout] || 0) + 1;
            most = Math.max(most, counts[callout]);
            if (name === caller) asked(callout); else heard.push(callout);
            if (name === "preSolve" && caller === "post-step")
                w.space.addPostStepCallback(function () { asked("post-step"); });
            return true;
        };
    }
    w.space.addCollisionHandler(0, 0, phase("begin"), phase("preSolve"), phase("postSolve"), phase("separate"));
    for (var i = 0; i < 10; i++) {
        if (i === 6) w.lifted.setPos({x: 0, y: 200});
        w.space.step(1 / 60);
        if (caller === "query function") {
            w.space.bbQuery({l: -100, b: -10, r: 100, t: 20}, ALL, 0, function (shape) {
                asked("query met " + w.ids[shape.getHandle()]);
            });
        }
        lines.push(heard.sort().join("\n"));
        heard = [];
        counts = {};
    }
    return {lines: lines, most: most};
}

function firstDifference(got, want) {
    for (var i = 0; i < want.length; i++) {
        if (got[i] !== want[i]) return "step " + (i + 1) + ": got\n" + got[i] + "\nwant\n" + want[i];
    }
    return "none";
}

callers.forEach(function (caller) {
    [false, true].forEach(function (sensors) {
        var name = "queries from " + caller + (sensors ? ", sensor balls" : ", solid balls");
        var unhashed = run(0, caller, sensors);
        var hashed = run(5, caller, sensors);
        check(name + ": each pair heard once a step", hashed.most, 1);
        check(name + ": found as on the default index", firstDifference(hashed.lines, unhashed.lines), "none");
        // Sensors are not solved: they have no postSolve call-outs.
        var asked = unhashed.lines.join("\n").indexOf("; box 0,1,") >= 0;
        check(name + ": asked", asked, !(sensors && caller === "postSolve"));
    });
});

summary("queries while a hashed space calls out");

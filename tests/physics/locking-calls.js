// The calls that lock a space (the queries, the iterations, each call-out
// inside and outside a step, post-step calls), each running a case's act
// once inside, over a small world with a ball whose pair gives the
// call-outs.
var zero = {x: 0, y: 0};
var all = 0xffffffff;

function ballOn(space, x, y, joins) {
    var body = new cp.Body(1, cp.momentForCircle(1, 0, 10, zero));
    body.setPos({x: x, y: y});
    if (joins) space.addBody(body);
    var shape = space.addShape(new cp.CircleShape(body, 10, zero));
    return {body: body, shape: shape};
}

// A space with ground; a trigger ball falling onto it (its pair gives the
// call-outs, in object mode, so that the trigger's eachArbiter has objects
// to visit); two pinned balls far away; what `furnish` adds, given the
// world, as w.subject and w.subjectShape (or nothing). Sleeping is on from
// the start only with a sleep time.
function lockingWorld(furnish, sleepTime) {
    var w = {phase: null};
    var space = w.space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    if (sleepTime !== undefined) space.setSleepTimeThreshold(sleepTime);
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -500, y: 0}, {x: 500, y: 0}, 1));
    var trigger = ballOn(space, 0, 11.5, true);
    w.trigger = trigger.body;
    w.triggerShape = trigger.shape;
    w.pairA = ballOn(space, 200, 11, true).body;
    space.addConstraint(new cp.PinJoint(w.pairA, ballOn(space, 240, 11, true).body, zero, zero));
    var subject = furnish(w) || {};
    w.subject = subject.body;
    w.subjectShape = subject.shape;
    ["begin", "pre", "post", "separate"].forEach(function (phase) {
        w[phase] = function () {
            if (w.phase === phase) w.fire();
            return true;
        };
    });
    space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
    return w;
}

// w.fire runs the act at its first call only, and keeps its outcome.
function armed(w, act) {
    w.result = "not reached";
    w.fire = function () {
        if (w.result !== "not reached") return;
        w.result = thrown(act);
    };
}

function stepUntil(w, done) {
    for (var i = 0; i < 60 && !done(); i++) w.space.step(1 / 60);
}

function inPhase(phase, prepare) {
    return function (w) {
        if (prepare) prepare(w);
        w.phase = phase;
        stepUntil(w, function () { return w.result !== "not reached"; });
        w.phase = null;
    };
}

function touching(w) {
    var seen = false;
    w.trigger.eachArbiter(function () { seen = true; });
    return seen;
}

function query(w) { w.space.pointQuery(w.trigger.getPos(), all, 0, w.fire); }

// Each runs w.fire inside a call that locks the space, once, and returns
// when the call has ended (for call-outs inside a step, the step).
var contexts = {
    "pointQuery": query,
    "bbQuery": function (w) { w.space.bbQuery({l: -20, b: -5, r: 20, t: 30}, all, 0, w.fire); },
    "segmentQuery": function (w) { w.space.segmentQuery({x: 0, y: 30}, {x: 0, y: -5}, all, 0, w.fire); },
    "nearestPointQuery": function (w) { w.space.nearestPointQuery(w.trigger.getPos(), 50, all, 0, w.fire); },
    "space.eachBody": function (w) { w.space.eachBody(w.fire); },
    "space.eachShape": function (w) { w.space.eachShape(w.fire); },
    "space.eachConstraint": function (w) { w.space.eachConstraint(w.fire); },
    "body.eachShape": function (w) { w.trigger.eachShape(w.fire); },
    "body.eachConstraint": function (w) { w.pairA.eachConstraint(w.fire); },
    "body.eachArbiter": function (w) {
        stepUntil(w, function () { return touching(w); });
        w.trigger.eachArbiter(w.fire);
    },
    "begin in a step": inPhase("begin"),
    "pre-solve in a step": inPhase("pre"),
    "post-solve in a step": inPhase("post"),
    "separate in a step": inPhase("separate", function (w) {
        stepUntil(w, function () { return touching(w); });
        w.trigger.setVel({x: 0, y: 300});
    }),
    "separate outside a step": function (w) {
        stepUntil(w, function () { return touching(w); });
        w.phase = "separate";
        w.space.removeShape(w.triggerShape);
        w.phase = null;
    },
    "a query inside a pre-solve": function (w) {
        var once = true;
        w.pre = function () {
            if (once) query(w);
            once = false;
            return true;
        };
        w.space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
        stepUntil(w, function () { return !once; });
    },
    "a post-step call of a step": function (w) {
        var once = true;
        w.pre = function () {
            if (once) w.space.addPostStepCallback(w.fire);
            once = false;
            return true;
        };
        w.space.setDefaultCollisionHandler(w.begin, w.pre, w.post, w.separate);
        stepUntil(w, function () { return !once; });
    },
    "a post-step call of a query": function (w) {
        w.space.addPostStepCallback(w.fire);
        w.space.pointQuery({x: 1000, y: 1000}, all, 0, function () {});
    },
};


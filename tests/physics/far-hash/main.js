require("../../script-support/check.js");

// Spaces on the spatial hash with a body, a shape or a query far away: every
// call returns, and a body far away keeps stepping.
function hashedSpace(cellSize) {
    var space = new cp.Space();
    space.useSpatialHash(cellSize, 1000);
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 1));
    return space;
}

function ball(space, x, y) {
    var body = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 5, {x: 0, y: 0})));
    body.setPos({x: x, y: y});
    space.addShape(new cp.CircleShape(body, 5, {x: 0, y: 0}));
    return body;
}

function steps(space, count) {
    for (var i = 0; i < count; i++) space.step(1 / 60);
}

function hits(run) {
    var found = 0;
    run(function () { found++; });
    return found;
}

var space = hashedSpace(100);
var far = ball(space, 0, 50);
far.setPos({x: -1e12, y: 0});
steps(space, 60);
check("a body at -1e12 keeps stepping", far.getPos().x, -1e12);
check("and falls", far.getPos().y < -10, true);

space = hashedSpace(100);
var fast = ball(space, 0, 50);
fast.setVel({x: -1e12, y: 0});
steps(space, 3);
check("a body given a velocity of -1e12 keeps stepping", fast.getPos().x < -1e10, true);

space = hashedSpace(0.1);
space.addStaticShape(new cp.CircleShape(space.getStaticBody(), 1, {x: -1e9, y: 0}));
var landed = ball(space, 0, 6);
steps(space, 3);
check("a static circle at -1e9 in cells of 0.1", landed.getPos().y > 5, true);

space = hashedSpace(100);
ball(space, 0, 6);
far = ball(space, 0, 50);
far.setPos({x: -1e12, y: 0});
space.useSpatialHash(0.1, 1000);
steps(space, 2);
check("cells of 0.1 for a space holding a body at -1e12", far.getPos().x, -1e12);

var huge = {x: -1e300, y: 0};
check("pointQuery at -1e300", hits(function (f) { space.pointQuery(huge, 4294967295, 0, f); }), 0);
check("nearestPointQuery at -1e300",
      hits(function (f) { space.nearestPointQuery(huge, 10, 4294967295, 0, f); }), 0);
check("nearestPointQueryNearest at -1e300", space.nearestPointQueryNearest(huge, 10, 4294967295, 0), null);
check("bbQuery from -Infinity to -Infinity",
      hits(function (f) { space.bbQuery({l: -Infinity, b: -1, r: -Infinity, t: 1}, 4294967295, 0, f); }), 0);
check("bbQuery over everything",
      hits(function (f) { space.bbQuery({l: -Infinity, b: -Infinity, r: Infinity, t: Infinity}, 4294967295, 0, f); }), 3);
check("segmentQuery from -1e300 to -1e299",
      hits(function (f) { space.segmentQuery(huge, {x: -1e299, y: 0}, 4294967295, 0, f); }), 0);
var at = far.getPos();
check("segmentQuery across the far body",
      hits(function (f) { space.segmentQuery({x: at.x - 20, y: at.y}, {x: at.x + 20, y: at.y}, 4294967295, 0, f); }), 1);
check("pointQueryFirst at the far body", space.pointQueryFirst(at, 4294967295, 0) !== null, true);

summary("far from the hash");

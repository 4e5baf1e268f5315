// A space with a sleeping body, its joints (one to the space's static body)
// and a shape on the static body, let go in every order: the space first,
// the members first, and whatever order the collector takes on a restart
// and at exit.
var zero = {x: 0, y: 0};

function scene() {
    var space = new cp.Space();
    space.setSleepTimeThreshold(1);
    var body = space.addBody(new cp.Body(1, 1));
    var other = space.addBody(new cp.Body(1, 1));
    space.addShape(new cp.CircleShape(body, 1, zero));
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -5, y: -2}, {x: 5, y: -2}, 0));
    space.addConstraint(new cp.PinJoint(body, other, zero, {x: 1, y: 0}));
    space.addConstraint(new cp.PivotJoint(body, space.getStaticBody(), zero));
    body.sleep();
    return {space: space, body: body};
}

var spaceFirst = scene();
log("asleep " + !!spaceFirst.body.isSleeping());
spaceFirst.space.destroy();
log("left alone " + !!spaceFirst.body.isRogue());
cp.bodyFree(spaceFirst.body.getHandle());

var membersFirst = scene();
cp.bodyFree(membersFirst.body.getHandle());
membersFirst.space.destroy();

var kept = scene();
log("released");
__restartVM();

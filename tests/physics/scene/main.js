require("../../script-support/check.js");

// A pendulum on a pin joint, a motor-driven wheel on a pivot, two bodies on
// a slide joint and a ball on a polygon ground, stepped 300 times.
var space = new cp.Space();
space.setGravity({x: 0, y: -100});
space.setIterations(20);
var ground = new cp.PolyShape(space.getStaticBody(), [-200, -20, -200, 0, 200, 0, 200, -20], {x: 0, y: 0});
ground.setFriction(1);
space.addStaticShape(ground);

function ball(mass, radius, x, y) {
    var body = space.addBody(new cp.Body(mass, cp.momentForCircle(mass, 0, radius, {x: 0, y: 0})));
    body.setPos({x: x, y: y});
    var shape = space.addShape(new cp.CircleShape(body, radius, {x: 0, y: 0}));
    shape.setFriction(0.7);
    shape.setElasticity(0.3);
    return body;
}

var pendulum = ball(1, 2, 40, 100);
space.addConstraint(new cp.PinJoint(space.getStaticBody(), pendulum, {x: 0, y: 100}, {x: 0, y: 0}));

var wheel = ball(2, 5, -60, 50);
space.addConstraint(new cp.PivotJoint(space.getStaticBody(), wheel, {x: -60, y: 50}));
space.addConstraint(new cp.SimpleMotor(space.getStaticBody(), wheel, 3));

var sliderA = ball(1, 1, 100, 80), sliderB = ball(1, 1, 110, 90);
space.addConstraint(new cp.SlideJoint(sliderA, sliderB, {x: 0, y: 0}, {x: 0, y: 0}, 5, 15));

var faller = ball(1, 4, -120, 40);

function show2(v) { return v.x.toFixed(3) + "," + v.y.toFixed(3); }
var worstPin = 0, worstSlide = 0;
for (var step = 1; step <= 300; step++) {
    space.step(1 / 60);
    worstPin = Math.max(worstPin, Math.abs(cp.vdist(pendulum.getPos(), {x: 0, y: 100}) - 40));
    var slide = cp.vdist(sliderA.getPos(), sliderB.getPos());
    worstSlide = Math.max(worstSlide, slide > 15 ? slide - 15 : slide < 5 ? 5 - slide : 0);
    if (step % 100 === 0) {
        log("step " + step + " pendulum " + show2(pendulum.getPos()) + " wheel " + wheel.getAngVel().toFixed(3) +
            " sliders " + show2(sliderA.getPos()) + " " + show2(sliderB.getPos()) + " ball " + show2(faller.getPos()));
    }
}
check("the pin holds its distance", worstPin < 0.5, true);
check("the slide joint holds its range", worstSlide < 0.5, true);
check("the motor reaches its rate", Math.abs(wheel.getAngVel() + 3) < 0.01, true);
check("the wheel stays on its pivot", cp.vdist(wheel.getPos(), {x: -60, y: 50}) < 0.1, true);
check("the ball rests on the ground", Math.abs(faller.getPos().y - 4) < 0.2, true);
summary("cp scene");


// Run again after a restart of the script environment: the same lines come
// out (the frame limit ends the runs).
__restartVM();

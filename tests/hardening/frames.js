// Runs steps[n] in the n-th frame from now (counted from 1), from the
// director's scheduler: a scene change asked in frame n takes effect as
// frame n + 1 starts.
function atFrames(steps) {
    var frame = 0;
    var target = {};
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget(target, function () {
        frame++;
        if (steps[frame]) steps[frame]();
    }, 0, 4294967294, 0, false);
}

// A timer of a plain script object ends the director from its own tick: the
// client exits with the timer's wrapper still listed under that object, and
// the last collection of the context must not find it freed under it.
log("run 1");
cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
    log("after the attack");
    cc.Director.getInstance().end();
}, 0, 0, 0.1, false);

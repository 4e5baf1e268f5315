// The Dou Di Zhu sample with one click at its start: from the click on, one
// turn follows another every frame.
require("main.js");

var framesPlaying = 0;
view.layer.scheduleOnce(function () {
    director.getEventDispatcher().dispatchEvent(new cc.EventMouse(1)); // a button goes down
}, 0);
view.layer.schedule(function watch() {
    if (!game.isOver()) {
        if (playing) ++framesPlaying;
        return;
    }
    view.layer.unschedule(watch);
    var pace = game.turns + " turns in " + framesPlaying + " frames";
    log(Math.abs(game.turns - framesPlaying) <= 2 ? "After the click one turn a frame" : "FAIL: " + pace);
});

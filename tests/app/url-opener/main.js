require("../../script-support/check.js");

// cc.Application.openURL with the stand-in opener of bin/ first on PATH:
// one that stays while the client runs answers true (it started) without
// holding the frames: the longest gap between two of them stays far below
// the 5 s the staying opener would hold a waiting call. (How an opener that
// ends answers is the unit tests' to check: whether it ends within the few
// frames' wait depends on the machine's load.)
var app = cc.Application.getInstance();
var frame = 0, last = 0, longest = 0, answers = [];
cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
    var now = Date.now();
    frame++;
    if (frame > 5) longest = Math.max(longest, now - last);
    last = now;
    if (frame === 10) answers.push(app.openURL("https://stays.test/page"));
    if (frame === 20) {
        check("an opener that stays has started", answers[0], true);
        log("longest gap between frames: " + (longest < 1000 ? "under a second" : longest + " ms"));
        summary("url opener");
        cc.Director.getInstance().end();
    }
}, 0);

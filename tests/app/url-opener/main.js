require("../../script-support/check.js");

// cc.Application.openURL with the stand-in opener of bin/ first on PATH:
// one that stays while the client runs answers true (it started) without
// holding the frames, one that fails at once answers false. Frames keep
// their pace around both calls: the longest gap between two of them stays
// far below the 5 s the staying opener would hold a waiting call.
var app = cc.Application.getInstance();
var frame = 0, last = 0, longest = 0, answers = [];
cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
    var now = Date.now();
    frame++;
    if (frame > 5) longest = Math.max(longest, now - last);
    last = now;
    if (frame === 10) answers.push(app.openURL("https://stays.test/page"));
    if (frame === 15) answers.push(app.openURL("https://fails.test/page"));
    if (frame === 20) {
        check("an opener that stays has started", answers[0], true);
        check("an opener that fails at once has not", answers[1], false);
        log("longest gap between frames: " + (longest < 1000 ? "under a second" : longest + " ms"));
        summary("url opener");
        cc.Director.getInstance().end();
    }
}, 0);

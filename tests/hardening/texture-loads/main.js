require("../../script-support/check.js");

// Asynchronous texture loads against a cache that changes under them: every
// request is answered, with a texture or null, in request order, whatever
// the cache does meanwhile; loads left pending by a restart of the script
// environment call nobody and hold up none of the next environment's loads.
var director = cc.Director.getInstance();
var view = director.getOpenGLView();
var cache = director.getTextureCache();
var answers = [];

function answer(label, then) {
    return function (texture) {
        answers.push(label + " " + (texture ? texture.getPixelsWide() : "null"));
        if (then) then();
    };
}

// The delivery of loads is kept by a scheduler's unscheduleAll and put back by
// the next request after an unscheduling of every priority.
function deliveryTakenOut() {
    var scheduler = director.getScheduler();
    cache.addImageAsync("a.png", answer("a after unscheduleAll"));
    scheduler.unscheduleAll();
    cache.addImageAsync("missing.png", answer("missing, its delivery taken out"));
    scheduler.unscheduleAllWithMinPriority(-2147483648);
    cache.addImageAsync("b.png", answer("b puts the delivery back", restartWithLoadsPending));
}

function restartWithLoadsPending() {
    check("every request answered in request order", answers.join(", "),
          "a cached, then removed 2, b 1, missing null, broken null, a number as the name null, " +
          "b cached, then all removed 1, a after a throwing callback 2, b asked for by a callback 1, " +
          "a after unscheduleAll 2, missing, its delivery taken out null, b puts the delivery back 1");
    view.setViewName("texture loads restarted");
    // Handed over to the end of this frame's update, after the deliveries:
    // the restart at the next frame comes before these loads are answered.
    director.getScheduler().performFunctionInCocosThread(function () {
        cache.addImageAsync("a.png", function () { log("FAIL a callback of the old environment ran"); });
        cache.addImageAsync("missing.png", function () { log("FAIL a callback of the old environment ran"); });
        log("restarting with loads pending");
        director.restart();
    });
}

if (view.getViewName() !== "texture loads restarted") {
    cache.addImage("a.png");
    cache.addImageAsync("a.png", answer("a cached, then removed"));
    cache.removeTextureForKey("a.png");
    cache.addImageAsync("b.png", answer("b"));
    cache.addImageAsync("missing.png", answer("missing"));
    cache.addImageAsync("broken.png", answer("broken"));
    cache.addImageAsync(7, answer("a number as the name"));
    cache.addImageAsync("a.png", 5);
    cache.addImage("b.png");
    cache.addImageAsync("b.png", answer("b cached, then all removed"));
    cache.removeAllTextures();
    cache.addImageAsync("a.png", function () { throw new Error("thrown by a callback"); });
    cache.addImageAsync("a.png", answer("a after a throwing callback", function () {
        cache.removeAllTextures();
        cache.addImageAsync("b.png", answer("b asked for by a callback", deliveryTakenOut));
    }));
} else {
    cache.addImageAsync("a.png", answer("a"));
    cache.addImageAsync("missing.png", answer("missing"));
    cache.addImageAsync("b.png", answer("b", function () {
        check("loads after the restart answered in order", answers.join(", "), "a 2, missing null, b 1");
        summary("texture loads");
        log("after the attack");
    }));
}

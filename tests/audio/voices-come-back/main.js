require("../../script-support/check.js");

// The two engines share the silent output's 32 voices. Each case takes every
// voice with one kind of sound (the simple engine's effects or music, the
// sound manager's effects or music, the rest of the voices held by loops of
// the other engine), ends that sound in one way and then makes one call: the
// voice must be there for whichever call comes first. Sounds end on the wall
// clock, so a case that waits for its sound to end by itself waits in real
// time. Then a restart with every voice playing: the new environment starts
// with every voice free and with fresh ids. Local storage, which outlives
// the restart, counts the runs.
var storage = sys.localStorage;
var run = Number(storage.getItem("voices run") || "0") + 1;
storage.setItem("voices run", String(run));

var VOICES = 32;
var NO_ID = 4294967295; // the manager's refused play, read as unsigned
var SHORT = "sound/short.wav"; // 50 ms
var LOOP = "sound/loop.wav"; // 0.5 s, played looping

var simple = cc.AudioEngine.getInstance();
var manager = new TqSoundManager_AUTO();

// ---- one step a frame ----
var steps = [];
function inFrame(step) { steps.push(step); }
// A step that runs again every frame until it answers true.
function until(done) { steps.push({ until: done }); }
function runSteps() {
    cc.Director.getInstance().getScheduler().scheduleCallbackForTarget({}, function () {
        var step = steps[0];
        if (!step) return;
        if (typeof step === "function") {
            steps.shift();
            step();
        } else if (step.until()) {
            steps.shift();
        }
    }, 0, 4294967294, 0, false);
}

function silenceAll() {
    simple.stopAllEffects();
    simple.stopMusic();
    manager.StopAllEffects();
}

function times(count, play) {
    var ids = [];
    for (var i = 0; i < count; i++) ids.push(play());
    return ids;
}

function simpleLoops(count) {
    return times(count, function () { return simple.playEffect(LOOP, true); });
}

function managerLoops(count) {
    return times(count, function () { return manager.PlayEffect(LOOP, true); });
}

function allPlay(ids, refused) {
    return ids.length > 0 && ids.every(function (id) { return id !== refused; });
}

// ---- who holds the voices, and how their sound ends ----
// fill(file, loop) takes every voice and answers what end() and playing()
// need; playing() is the query of the holder's sound where scripts have one.
var holders = [
    {
        name: "the simple engine's effects",
        fill: function (file, loop) {
            var ids = times(VOICES, function () { return simple.playEffect(file, loop); });
            return { ok: allPlay(ids, 0), ids: ids };
        },
        endings: {
            "stopEffect": function (held) { held.ids.forEach(function (id) { simple.stopEffect(id); }); },
            "stopAllEffects": function () { simple.stopAllEffects(); },
            "unloadEffect": function () { simple.unloadEffect(LOOP); }
        }
    },
    {
        name: "the manager's effects",
        fill: function (file, loop) {
            var ids = times(VOICES, function () { return manager.PlayEffect(file, loop); });
            return { ok: allPlay(ids, NO_ID), ids: ids };
        },
        endings: {
            "StopEffect": function (held) { held.ids.forEach(function (id) { manager.StopEffect(id); }); },
            "StopAllEffects": function () { manager.StopAllEffects(); }
        },
        playing: function (held) { return held.ids.some(function (id) { return manager.IsPlayingEffect(id); }); }
    },
    {
        name: "the simple engine's music",
        fill: function (file, loop) {
            var others = managerLoops(VOICES - 1);
            simple.playMusic(file, loop);
            return { ok: allPlay(others, NO_ID) && simple.isMusicPlaying() };
        },
        endings: { "stopMusic": function () { simple.stopMusic(); } },
        playing: function () { return simple.isMusicPlaying(); }
    },
    {
        name: "the manager's music",
        fill: function (file, loop) {
            var others = simpleLoops(VOICES - 1);
            manager.PlayBackgroundMusic(file, loop);
            return { ok: allPlay(others, 0) && manager.IsPlayingEffect(manager.GetCurrentBackgroundMusicID()) };
        },
        endings: {
            "StopBackgroundMusic": function () { manager.StopBackgroundMusic(); },
            "StopAllEffects": function () { manager.StopAllEffects(); }
        },
        playing: function () { return manager.IsPlayingEffect(manager.GetCurrentBackgroundMusicID()); }
    }
];

// ---- what comes next: each answers whether it got its voice (a query,
// whether the holder's sound reads as ended) ----
var nexts = {
    "the simple engine's music": function () {
        simple.playMusic(LOOP, true);
        return simple.isMusicPlaying();
    },
    "a simple effect": function () { return simple.playEffect(LOOP, true) !== 0; },
    "a manager's effect": function () { return manager.PlayEffect(LOOP, true) !== NO_ID; },
    "the manager's music": function () {
        manager.PlayBackgroundMusic(LOOP, true);
        return manager.IsPlayingEffect(manager.GetCurrentBackgroundMusicID());
    }
};

// A case: every voice taken, the sound ended (by itself: wait for the wall
// clock to pass its end), then the next call. With loops, one more play
// in the frame that took the voices shows that none was left.
function addCase(holder, endingName, end, nextName, next) {
    var name = holder.name + " end by " + endingName + ", then " + nextName;
    var held;
    var filledAt = 0;
    inFrame(function () {
        silenceAll();
        var byItself = !end;
        held = holder.fill(byItself ? SHORT : LOOP, !byItself);
        filledAt = Date.now();
        check(name + ": every voice taken", held.ok, true);
        if (!byItself) check(name + ": none left", simple.playEffect(LOOP, true), 0);
    });
    if (end) {
        inFrame(function () { end(held); });
    } else {
        until(function () { return Date.now() - filledAt > 120; });
    }
    inFrame(function () { check(name + ": the next call " + (next.asks ? "answers" : "plays"), next(held), true); });
}

function addTable() {
    holders.forEach(function (holder) {
        var endings = [["itself", null]];
        Object.keys(holder.endings).forEach(function (e) { endings.push([e, holder.endings[e]]); });
        endings.forEach(function (ending) {
            Object.keys(nexts).forEach(function (nextName) {
                addCase(holder, ending[0], ending[1], nextName, nexts[nextName]);
            });
            if (holder.playing) {
                var query = function (held) { return !holder.playing(held); };
                query.asks = true;
                addCase(holder, ending[0], ending[1], "a query", query);
            }
        });
    });
}

// ---- refusals, one a frame, each with its log line ----
function addRefusals() {
    inFrame(function () {
        silenceAll();
        log("refusals");
        check("a name holding NUL, simple engine", simple.playEffect(SHORT + "\u0000garbage"), 0);
    });
    inFrame(function () {
        check("a name holding NUL, manager", manager.PlayEffect(SHORT + "\u0000garbage", false), NO_ID);
    });
    inFrame(function () {
        simple.playMusic(LOOP + "\u0000garbage", true);
        check("music named with NUL", simple.isMusicPlaying(), false);
    });
    inFrame(function () { check("a missing file, manager", manager.PlayEffect("sound/missing.wav", false), NO_ID); });
    inFrame(function () {
        check("the manager's own limit", allPlay(managerLoops(VOICES), NO_ID), true);
        check("the 33rd manager sound", manager.PlayEffect(LOOP, true), NO_ID);
    });
    inFrame(function () {
        simple.playMusic(LOOP, true);
        check("no voice for music", simple.isMusicPlaying(), false);
        silenceAll();
    });
}

function firstRun() {
    addRefusals();
    addTable();
    inFrame(function () {
        silenceAll();
        simple.playMusic(LOOP, true);
        manager.PlayBackgroundMusic(LOOP, true);
        var ids = simpleLoops(15).concat(managerLoops(15));
        check("every voice plays before the restart", ids.length === VOICES - 2 && allPlay(ids.slice(0, 15), 0) &&
              allPlay(ids.slice(15), NO_ID) && simple.playEffect(LOOP, true) === 0, true);
        summary("voices before the restart");
        log("restarting");
        __restartVM();
    });
    runSteps();
}

function secondRun() {
    check("no music after the restart", simple.isMusicPlaying(), false);
    check("the manager's ids start afresh", manager.PlayEffect(LOOP, true), 0);
    check("the simple engine's ids start afresh", simple.playEffect(LOOP, true), 1);
    check("every other voice is free", allPlay(simpleLoops(VOICES - 2), 0), true);
    check("and no more", simple.playEffect(LOOP, true), 0);
    silenceAll();
    summary("voices after the restart");
    cc.Director.getInstance().end();
}

if (run === 1) firstRun(); else secondRun();

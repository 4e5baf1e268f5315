require("../../script-support/check.js");
require("../frames.js");

// Scene changes while a transition runs: a transition pushed over another
// and popped again, or one re-aimed at a transition that leads back to it,
// never makes two transitions draw each other. Each scene enters once
// before it exits; the last change asked for is the scene that runs.
var director = cc.Director.getInstance();
var entered = {};

function tracked(name) {
    var scene = new cc.Scene();
    scene.addChild(cc.LayerColor.create({r: 40, g: 40, b: 40, a: 255}));
    entered[name] = 0;
    scene.onEnter = function () {
        if (entered[name] > 0) log("FAIL " + name + " entered twice");
        entered[name]++;
        cc.Node.prototype.onEnter.call(this);
    };
    scene.onExit = function () {
        if (entered[name] < 1) log("FAIL " + name + " left without entering");
        entered[name]--;
        cc.Node.prototype.onExit.call(this);
    };
    return scene;
}

function running(name) {
    var others = Object.keys(entered).filter(function (other) { return other !== name && entered[other]; });
    return entered[name] === 1 && others.length === 0;
}

// The scenes and transitions live across frames until the end.
var held = [];
function kept(object) {
    object.retain();
    held.push(object);
    return object;
}

var S0 = kept(tracked("S0")), S1 = kept(tracked("S1")), S2 = kept(tracked("S2")), S3 = kept(tracked("S3")),
    S4 = kept(tracked("S4"));
var T1 = kept(cc.TransitionFade.create(5, S1));
var T2 = kept(cc.TransitionFade.create(5, S2));
var T3 = kept(cc.TransitionFade.create(5, S3));

// A transition whose scene is itself, or leads back to it, is refused.
check("a transition is not its own scene", T3.initWithDuration(5, T3), false);
var back = cc.TransitionFade.create(5, T3);
check("nor a transition of its own", T3.initWithDuration(5, back), false);
check("the scene stays", T3.getInScene() === S3, true);

director.runWithScene(S0);
atFrames({
    1: function () { director.replaceScene(T1); },
    3: function () {
        check("the first transition runs", director.getRunningScene() === T1, true);
        director.pushScene(T2);
    },
    5: function () {
        check("the second transition runs", director.getRunningScene() === T2, true);
        director.popScene();
    },
    7: function () {
        check("the pop brings back the first transition's scene", director.getRunningScene() === S1, true);
        check("and only that scene is entered", running("S1"), true);
        director.replaceScene(T3);
    },
    9: function () {
        check("a running transition keeps its scene", T3.initWithDuration(1, S4), false);
        // Two changes in one frame: the last one wins and the pushed
        // transition never starts.
        director.pushScene(cc.TransitionFade.create(5, S4));
        director.popScene();
    },
    11: function () {
        check("the pushed transition's scene never entered", entered.S4, 0);
        check("the third transition's scene runs", director.getRunningScene() === S3 && running("S3"), true);
        director.pushScene(cc.TransitionFade.create(5, S4));
    },
    13: function () { director.popToRootScene(); },
    15: function () {
        check("back at the root", director.getRunningScene() === S3 && running("S3"), true);
        held.forEach(function (object) { object.release(); });
        summary("transition cycles");
        log("after the attack");
    },
});
